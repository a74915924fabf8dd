// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/cloud/cloud_stt_engine.h"

namespace dikto::engines {

// ElevenLabs' speech-to-text: a multipart upload with the key in its own header.
class ElevenLabsEngine final : public CloudSTTEngine {
public:
    static constexpr CloudProviderInfo INFO{
        "elevenlabs", "ElevenLabs",
        "scribe_v2",  "https://api.elevenlabs.io",
        "",           "https://elevenlabs.io/app/settings/api-keys"};
    explicit ElevenLabsEngine(QString api_key, const QString &model = {},
                              const QString &host_url = {})
        : CloudSTTEngine(INFO, std::move(api_key), model, host_url) {}

protected:
    RequestOutcome request(const QByteArray &wav, const std::optional<QString> &language) override;
    void check_connection() override;
};

}  // namespace dikto::engines
