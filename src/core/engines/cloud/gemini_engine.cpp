// SPDX-License-Identifier: MIT
#include "core/engines/cloud/gemini_engine.h"

#include "core/engines/cloud/upload_request.h"
#include "core/net/json_fields.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace dikto::engines {

namespace {

namespace fields = net::json_fields;

QString prompt(const std::optional<QString> &language) {
    QString text = QStringLiteral(
        "Transcribe this audio recording verbatim. Output only the transcribed text, in the "
        "language spoken, with no commentary.");
    if (language) {
        text += QStringLiteral(" The language is '%1'.").arg(*language);
    }
    return text;
}

// The request body, written around the Base64 text so that the recording is copied only once.
QByteArray request_body(const QString &prompt_text, const QByteArray &wav) {
    const std::string quoted_prompt = nlohmann::json(prompt_text.toStdString()).dump();
    QByteArray body = R"({"contents":[{"parts":[{"text":)";
    body += QByteArray::fromStdString(quoted_prompt);
    body += R"(},{"inline_data":{"mime_type":"audio/wav","data":")";
    body += wav.toBase64();
    body += R"("}}]}]})";
    return body;
}

QString joined_parts(const nlohmann::json &answer) {
    const nlohmann::json *candidates = fields::member(answer, "candidates");
    if (candidates == nullptr || !candidates->is_array() || candidates->empty()) {
        return {};
    }
    const nlohmann::json *content = fields::object_member(candidates->front(), "content");
    const nlohmann::json *parts = content != nullptr ? fields::member(*content, "parts") : nullptr;
    if (parts == nullptr || !parts->is_array()) {
        return {};
    }
    QStringList texts;
    for (const nlohmann::json &part : *parts) {
        texts.append(fields::text(part, "text"));
    }
    return texts.join(QLatin1Char(' ')).trimmed();
}

}  // namespace

RequestOutcome GeminiEngine::request(const QByteArray &wav,
                                     const std::optional<QString> &language) {
    const QString path = QStringLiteral("/v1beta/models/%1:generateContent")
                             .arg(QString::fromUtf8(QUrl::toPercentEncoding(model())));
    const nlohmann::json answer = send_for_json(upload_request(
        keyed(path), {}, request_body(prompt(language), wav), "Content-Type: application/json"));
    RequestOutcome outcome;
    outcome.text = joined_parts(answer);
    if (const nlohmann::json *usage = fields::object_member(answer, "usageMetadata")) {
        outcome.tokens_in = fields::count(*usage, "promptTokenCount");
        outcome.tokens_out = fields::count(*usage, "candidatesTokenCount");
    }
    return outcome;
}

void GeminiEngine::check_connection() {
    send(net::service_request(keyed(QStringLiteral("/v1beta/models")), {}));
}

QString GeminiEngine::keyed(const QString &path) const {
    return endpoint(path) + QStringLiteral("?key=") +
           QString::fromUtf8(QUrl::toPercentEncoding(api_key()));
}

}  // namespace dikto::engines
