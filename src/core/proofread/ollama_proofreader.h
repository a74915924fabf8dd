// SPDX-License-Identifier: MIT
#pragma once

#include "core/proofread/proofread_provider.h"

namespace dikto::proofread {

// A local Ollama server: /api/chat streamed as JSON lines, no key.
class OllamaProofreader : public ProofreadProvider {
public:
    static constexpr ProofreadProviderInfo INFO{
        "ollama", QT_TRANSLATE_NOOP("ProofreadProviders", "Ollama (local)"), "gemma3", false};
    static constexpr const char *DEFAULT_BASE_URL = "http://127.0.0.1:11434";

    explicit OllamaProofreader(QString api_key = {}, const QString &model = {},
                               QString base_url = QString::fromLatin1(DEFAULT_BASE_URL));

protected:
    ProofreadResult request(const QString &system, const QString &text,
                            const ChunkCallback &on_chunk) override;
    std::pair<bool, QString> check_connection() override;

private:
    // The page promises the text stays with the user: a server on a loopback port that another
    // person started is refused before anything is sent.
    void refuse_another_users_server() const;
    ProofreadResult exchange(const QString &system, const QString &text,
                             const ChunkCallback &on_chunk);

    QString base_url_;
};

}  // namespace dikto::proofread
