// SPDX-License-Identifier: MIT
#include "core/engines/cloud/elevenlabs_engine.h"

#include "core/engines/cloud/upload_request.h"
#include "core/net/json_fields.h"

#include <nlohmann/json.hpp>

namespace dikto::engines {

RequestOutcome ElevenLabsEngine::request(const QByteArray &wav,
                                         const std::optional<QString> &language) {
    MultipartForm form;
    form.fields = {{"model_id", model().toUtf8()}};
    if (language) {
        form.fields.emplace_back("language_code", language->toUtf8());
    }
    form.file_bytes = wav;
    const nlohmann::json answer = send_for_json(form_upload_request(
        endpoint(QStringLiteral("/v1/speech-to-text")), {key_header("xi-api-key")}, form));
    RequestOutcome outcome;
    outcome.text = net::json_fields::text(answer, "text");
    return outcome;
}

void ElevenLabsEngine::check_connection() {
    send(net::service_request(endpoint(QStringLiteral("/v1/user")), {key_header("xi-api-key")}));
}

}  // namespace dikto::engines
