// SPDX-License-Identifier: MIT
#pragma once

#include "core/proofread/proofread_provider.h"

#include <string>
#include <vector>

namespace dikto::proofread {

// Anthropic's messages protocol: /v1/messages streamed as server-sent events. An empty answer is
// returned as it is, not as an error.
class AnthropicProofreader : public ProofreadProvider {
public:
    static constexpr ProofreadProviderInfo INFO{"anthropic", "Anthropic", "claude-haiku-4-5", true,
                                                "https://console.anthropic.com/settings/keys"};
    static constexpr const char *DEFAULT_BASE_URL = "https://api.anthropic.com";

    explicit AnthropicProofreader(QString api_key = {}, const QString &model = {},
                                  QString base_url = QString::fromLatin1(DEFAULT_BASE_URL));

protected:
    ProofreadResult request(const QString &system, const QString &text,
                            const ChunkCallback &on_chunk) override;
    std::pair<bool, QString> check_connection() override;

private:
    std::vector<std::string> headers() const;

    QString base_url_;
};

}  // namespace dikto::proofread
