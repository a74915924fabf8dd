// SPDX-License-Identifier: MIT
#include "core/engines/cloud/openai_compatible_engine.h"

#include "core/engines/cloud/upload_request.h"
#include "core/net/json_fields.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace dikto::engines {

namespace {

namespace fields = net::json_fields;

// The first of the keys whose count is present and not zero.
std::int64_t first_count(const nlohmann::json &usage, const char *key, const char *fallback) {
    const std::int64_t count = fields::count(usage, key);
    return count != 0 ? count : fields::count(usage, fallback);
}

// The reported cost in US dollars, a number or a numeric text, as micro-dollars.
std::optional<std::int64_t> reported_cost(const nlohmann::json &usage) {
    const nlohmann::json *cost = fields::member(usage, "cost");
    if (cost != nullptr && cost->is_string()) {
        bool numeric = false;
        const double dollars = QString::fromStdString(cost->get_ref<const std::string &>())
                                   .trimmed()
                                   .toDouble(&numeric);
        if (!numeric || !std::isfinite(dollars)) {
            return std::nullopt;
        }
        // nearbyint rounds in the default mode, to nearest with halves to even.
        return static_cast<std::int64_t>(std::nearbyint(dollars * 1'000'000.0));
    }
    return fields::micro_dollars(usage, "cost");
}

}  // namespace

RequestOutcome OpenAICompatibleEngine::request(const QByteArray &wav,
                                               const std::optional<QString> &language) {
    MultipartForm form;
    form.fields = {{"model", model().toUtf8()}, {"response_format", "json"}};
    if (language) {
        form.fields.emplace_back("language", language->toUtf8());
    }
    form.file_bytes = wav;
    const nlohmann::json answer = send_for_json(
        form_upload_request(endpoint(QStringLiteral("/audio/transcriptions")),
                            {key_header("Authorization", QStringLiteral("Bearer "))}, form));

    RequestOutcome outcome;
    outcome.text = fields::text(answer, "text");
    if (const nlohmann::json *usage = fields::object_member(answer, "usage")) {
        outcome.tokens_in = first_count(*usage, "input_tokens", "prompt_tokens");
        outcome.tokens_out = first_count(*usage, "output_tokens", "completion_tokens");
        outcome.cost_uusd = reported_cost(*usage);
    }
    return outcome;
}

void OpenAICompatibleEngine::check_connection() {
    send(net::service_request(endpoint(QStringLiteral("/models")),
                              {key_header("Authorization", QStringLiteral("Bearer "))}));
}

}  // namespace dikto::engines
