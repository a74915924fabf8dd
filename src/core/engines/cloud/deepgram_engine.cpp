// SPDX-License-Identifier: MIT
#include "core/engines/cloud/deepgram_engine.h"

#include "core/engines/cloud/upload_request.h"
#include "core/net/json_fields.h"

#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace dikto::engines {

namespace {

namespace fields = net::json_fields;

// The first element of an array member, or nothing.
const nlohmann::json *first_of(const nlohmann::json &object, const char *key) {
    const nlohmann::json *array = fields::member(object, key);
    return array != nullptr && array->is_array() && !array->empty() ? &array->front() : nullptr;
}

}  // namespace

RequestOutcome DeepgramEngine::request(const QByteArray &wav,
                                       const std::optional<QString> &language) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("model"), model());
    query.addQueryItem(QStringLiteral("smart_format"), QStringLiteral("true"));
    if (language) {
        query.addQueryItem(QStringLiteral("language"), *language);
    } else {
        query.addQueryItem(QStringLiteral("detect_language"), QStringLiteral("true"));
    }
    QUrl url(endpoint(QStringLiteral("/v1/listen")));
    url.setQuery(query);
    const nlohmann::json answer = send_for_json(upload_request(
        QString::fromUtf8(url.toEncoded()), {key_header("Authorization", QStringLiteral("Token "))},
        wav, "Content-Type: audio/wav"));

    RequestOutcome outcome;
    const nlohmann::json *results = fields::object_member(answer, "results");
    const nlohmann::json *channel = results != nullptr ? first_of(*results, "channels") : nullptr;
    const nlohmann::json *alternative =
        channel != nullptr ? first_of(*channel, "alternatives") : nullptr;
    if (alternative != nullptr) {
        outcome.text = fields::text(*alternative, "transcript");
    }
    return outcome;
}

void DeepgramEngine::check_connection() {
    send(net::service_request(endpoint(QStringLiteral("/v1/projects")),
                              {key_header("Authorization", QStringLiteral("Token "))}));
}

}  // namespace dikto::engines
