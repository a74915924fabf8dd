// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/cloud/cloud_stt_engine.h"

namespace dikto::engines {

// Google Gemini asked to transcribe the recording, sent inline as Base64 in a JSON request. The key
// goes in the query string, as the service documents, so a request address is never logged or
// quoted.
class GeminiEngine final : public CloudSTTEngine {
public:
    static constexpr CloudProviderInfo INFO{"gemini",
                                            "Gemini",
                                            "gemini-2.5-flash-lite",
                                            "https://generativelanguage.googleapis.com",
                                            "",
                                            "https://aistudio.google.com/apikey"};
    explicit GeminiEngine(QString api_key, const QString &model = {}, const QString &host_url = {})
        : CloudSTTEngine(INFO, std::move(api_key), model, host_url) {}

protected:
    RequestOutcome request(const QByteArray &wav, const std::optional<QString> &language) override;
    void check_connection() override;

private:
    // The address of a path with the key as its query.
    QString keyed(const QString &path) const;
};

}  // namespace dikto::engines
