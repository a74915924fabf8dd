// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/cloud/cloud_stt_engine.h"

namespace dikto::engines {

// The transcription endpoint that OpenAI defined and several services copy: a multipart upload to
// "{base}/audio/transcriptions" with a bearer key.
class OpenAICompatibleEngine : public CloudSTTEngine {
public:
    using CloudSTTEngine::CloudSTTEngine;

protected:
    RequestOutcome request(const QByteArray &wav, const std::optional<QString> &language) override;
    void check_connection() override;
};

class GroqEngine final : public OpenAICompatibleEngine {
public:
    static constexpr CloudProviderInfo INFO{"groq",
                                            "Groq",
                                            "whisper-large-v3-turbo",
                                            "https://api.groq.com",
                                            "/openai/v1",
                                            "https://console.groq.com/keys"};
    explicit GroqEngine(QString api_key, const QString &model = {}, const QString &host_url = {})
        : OpenAICompatibleEngine(INFO, std::move(api_key), model, host_url) {}
};

class OpenAIEngine final : public OpenAICompatibleEngine {
public:
    static constexpr CloudProviderInfo INFO{"openai",
                                            "OpenAI",
                                            "gpt-4o-mini-transcribe",
                                            "https://api.openai.com",
                                            "/v1",
                                            "https://platform.openai.com/api-keys"};
    explicit OpenAIEngine(QString api_key, const QString &model = {}, const QString &host_url = {})
        : OpenAICompatibleEngine(INFO, std::move(api_key), model, host_url) {}
};

class OpenRouterEngine final : public OpenAICompatibleEngine {
public:
    static constexpr CloudProviderInfo INFO{"openrouter",
                                            "OpenRouter",
                                            "openai/gpt-4o-mini-transcribe",
                                            "https://openrouter.ai",
                                            "/api/v1",
                                            "https://openrouter.ai/settings/keys"};
    explicit OpenRouterEngine(QString api_key, const QString &model = {},
                              const QString &host_url = {})
        : OpenAICompatibleEngine(INFO, std::move(api_key), model, host_url) {}
};

class MistralEngine final : public OpenAICompatibleEngine {
public:
    static constexpr CloudProviderInfo INFO{"mistral",
                                            "Mistral",
                                            "voxtral-mini-transcribe-2",
                                            "https://api.mistral.ai",
                                            "/v1",
                                            "https://console.mistral.ai/api-keys"};
    explicit MistralEngine(QString api_key, const QString &model = {}, const QString &host_url = {})
        : OpenAICompatibleEngine(INFO, std::move(api_key), model, host_url) {}
};

}  // namespace dikto::engines
