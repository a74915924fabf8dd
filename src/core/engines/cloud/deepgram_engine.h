// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/cloud/cloud_stt_engine.h"

namespace dikto::engines {

// Deepgram's pre-recorded transcription: the raw WAV body, options in the query string.
class DeepgramEngine final : public CloudSTTEngine {
public:
    static constexpr CloudProviderInfo INFO{"deepgram", "Deepgram",
                                            "nova-3",   "https://api.deepgram.com",
                                            "",         "https://console.deepgram.com"};
    explicit DeepgramEngine(QString api_key, const QString &model = {},
                            const QString &host_url = {})
        : CloudSTTEngine(INFO, std::move(api_key), model, host_url) {}

protected:
    RequestOutcome request(const QByteArray &wav, const std::optional<QString> &language) override;
    void check_connection() override;
};

}  // namespace dikto::engines
