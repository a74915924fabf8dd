// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/cloud/cloud_stt_engine.h"

namespace dikto::engines {

// xAI's speech-to-text: a multipart upload that names no model; the model label is for usage
// records.
class XaiEngine final : public CloudSTTEngine {
public:
    static constexpr CloudProviderInfo INFO{
        "xai", "xAI", "grok-stt", "https://api.x.ai", "", "https://console.x.ai"};
    explicit XaiEngine(QString api_key, const QString &model = {}, const QString &host_url = {})
        : CloudSTTEngine(INFO, std::move(api_key), model, host_url) {}

protected:
    RequestOutcome request(const QByteArray &wav, const std::optional<QString> &language) override;
    void check_connection() override;
};

}  // namespace dikto::engines
