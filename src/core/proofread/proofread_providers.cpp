// SPDX-License-Identifier: MIT
#include "core/proofread/proofread_providers.h"

#include "core/proofread/anthropic_proofreader.h"
#include "core/proofread/ollama_proofreader.h"
#include "core/proofread/openai_compat_proofreader.h"

namespace dikto::proofread {

namespace {

template <typename Provider>
std::unique_ptr<ProofreadProvider> create(const QString &api_key, const QString &model) {
    return std::make_unique<Provider>(api_key, model);
}

}  // namespace

const std::array<ProofreadProviderClass, 4> PROOFREAD_PROVIDERS{{
    {OllamaProofreader::INFO, &create<OllamaProofreader>},
    {OpenRouterProofreader::INFO, &create<OpenRouterProofreader>},
    {OpenAIProofreader::INFO, &create<OpenAIProofreader>},
    {AnthropicProofreader::INFO, &create<AnthropicProofreader>},
}};

const ProofreadProviderClass *find_proofread_provider(QStringView id) {
    for (const ProofreadProviderClass &provider : PROOFREAD_PROVIDERS) {
        if (id == QLatin1StringView(provider.info.id.data(),
                                    static_cast<qsizetype>(provider.info.id.size()))) {
            return &provider;
        }
    }
    return nullptr;
}

}  // namespace dikto::proofread
