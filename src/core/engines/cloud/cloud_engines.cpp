// SPDX-License-Identifier: MIT
#include "core/engines/cloud/cloud_engines.h"

#include "core/engines/cloud/deepgram_engine.h"
#include "core/engines/cloud/elevenlabs_engine.h"
#include "core/engines/cloud/gemini_engine.h"
#include "core/engines/cloud/openai_compatible_engine.h"
#include "core/engines/cloud/xai_engine.h"

#include <algorithm>

namespace dikto::engines {

namespace {

template <typename Engine>
CloudEngineEntry entry() {
    return {Engine::INFO, [](QString api_key, const QString &model, const QString &host_url) {
                return std::unique_ptr<CloudSTTEngine>(
                    std::make_unique<Engine>(std::move(api_key), model, host_url));
            }};
}

}  // namespace

const std::array<CloudEngineEntry, 8> CLOUD_ENGINES{
    entry<GroqEngine>(),     entry<OpenAIEngine>(),     entry<OpenRouterEngine>(),
    entry<DeepgramEngine>(), entry<ElevenLabsEngine>(), entry<MistralEngine>(),
    entry<XaiEngine>(),      entry<GeminiEngine>()};

const CloudEngineEntry *find_cloud_engine(const QString &provider_id) {
    const std::string id = provider_id.toStdString();
    const auto found = std::ranges::find_if(
        CLOUD_ENGINES, [&](const CloudEngineEntry &entry) { return entry.info.id == id; });
    return found == CLOUD_ENGINES.end() ? nullptr : &*found;
}

std::unique_ptr<CloudSTTEngine> make_cloud_engine(const QString &provider_id, QString api_key,
                                                  const QString &model, const QString &host_url) {
    const CloudEngineEntry *found = find_cloud_engine(provider_id);
    return found == nullptr ? nullptr : found->make(std::move(api_key), model, host_url);
}

}  // namespace dikto::engines
