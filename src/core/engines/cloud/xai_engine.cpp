// SPDX-License-Identifier: MIT
#include "core/engines/cloud/xai_engine.h"

#include "core/engines/cloud/upload_request.h"
#include "core/net/json_fields.h"

#include <nlohmann/json.hpp>

namespace dikto::engines {

RequestOutcome XaiEngine::request(const QByteArray &wav, const std::optional<QString> &language) {
    MultipartForm form;
    if (language) {
        form.fields.emplace_back("language", language->toUtf8());
    }
    form.file_bytes = wav;
    const nlohmann::json answer = send_for_json(
        form_upload_request(endpoint(QStringLiteral("/v1/stt")),
                            {key_header("Authorization", QStringLiteral("Bearer "))}, form));
    RequestOutcome outcome;
    outcome.text = net::json_fields::text(answer, "text");
    if (outcome.text.isEmpty()) {
        outcome.text = net::json_fields::text(answer, "transcript");
    }
    return outcome;
}

void XaiEngine::check_connection() {
    send(net::service_request(endpoint(QStringLiteral("/v1/models")),
                              {key_header("Authorization", QStringLiteral("Bearer "))}));
}

}  // namespace dikto::engines
