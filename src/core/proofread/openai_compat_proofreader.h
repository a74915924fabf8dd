// SPDX-License-Identifier: MIT
#pragma once

#include "core/proofread/proofread_provider.h"

namespace dikto::proofread {

// Where the OpenAI-compatible services' requests differ.
struct ChatRequestForm {
    // OpenAI's reasoning models refuse the older "max_tokens".
    const char *output_limit_field = "max_tokens";
    // After a 400 that names the temperature, the request is sent again without one, and later
    // requests to the same model leave it out.
    bool retries_without_temperature = false;
};

// A service that speaks the OpenAI chat-completions protocol: /chat/completions streamed as
// server-sent events, a bearer key, the token counts and, where the service reports it, the cost
// in the final usage chunk.
class OpenAICompatProofreader : public ProofreadProvider {
public:
    static constexpr const char *OPENAI_BASE_URL = "https://api.openai.com/v1";

    OpenAICompatProofreader(const ProofreadProviderInfo &info, QString api_key,
                            const QString &model, QString base_url, ChatRequestForm form = {});

protected:
    ProofreadResult request(const QString &system, const QString &text,
                            const ChunkCallback &on_chunk) override;
    std::pair<bool, QString> check_connection() override;

private:
    std::string bearer_header() const;
    ProofreadResult stream_answer(const QString &system, const QString &text,
                                  const ChunkCallback &on_chunk, bool with_temperature);

    QString base_url_;
    ChatRequestForm form_;
};

class OpenAIProofreader : public OpenAICompatProofreader {
public:
    static constexpr ProofreadProviderInfo INFO{"openai", "OpenAI", "gpt-5.4-nano", true,
                                                "https://platform.openai.com/api-keys"};

    explicit OpenAIProofreader(QString api_key = {}, const QString &model = {},
                               QString base_url = QString::fromLatin1(OPENAI_BASE_URL))
        : OpenAICompatProofreader(INFO, std::move(api_key), model, std::move(base_url),
                                  {"max_completion_tokens", true}) {}
};

class OpenRouterProofreader : public OpenAICompatProofreader {
public:
    static constexpr ProofreadProviderInfo INFO{"openrouter", "OpenRouter", "google/gemma-3-12b-it",
                                                true, "https://openrouter.ai/keys"};
    static constexpr const char *DEFAULT_BASE_URL = "https://openrouter.ai/api/v1";

    explicit OpenRouterProofreader(QString api_key = {}, const QString &model = {},
                                   QString base_url = QString::fromLatin1(DEFAULT_BASE_URL))
        : OpenAICompatProofreader(INFO, std::move(api_key), model, std::move(base_url)) {}
};

}  // namespace dikto::proofread
