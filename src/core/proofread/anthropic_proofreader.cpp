// SPDX-License-Identifier: MIT
#include "core/proofread/anthropic_proofreader.h"

#include "core/net/json_fields.h"
#include "core/net/service_request.h"
#include "core/proofread/server_sent_events.h"
#include "core/proofread/streamed_answer.h"

#include <nlohmann/json.hpp>

namespace dikto::proofread {

AnthropicProofreader::AnthropicProofreader(QString api_key, const QString &model, QString base_url)
    : ProofreadProvider(INFO, std::move(api_key), model), base_url_(std::move(base_url)) {}

std::vector<std::string> AnthropicProofreader::headers() const {
    return {"x-api-key: " + api_key().toStdString(), "anthropic-version: 2023-06-01"};
}

ProofreadResult AnthropicProofreader::request(const QString &system, const QString &text,
                                              const ChunkCallback &on_chunk) {
    nlohmann::ordered_json body;
    body["model"] = model().toStdString();
    body["max_tokens"] = max_output_tokens(text);
    body["temperature"] = 0;
    body["stream"] = true;
    body["system"] = system.toStdString();
    body["messages"] =
        nlohmann::ordered_json::array({{{"role", "user"}, {"content", text.toStdString()}}});

    ProofreadResult result;
    StreamedAnswer answer(on_chunk);
    bool cut_short = false;
    stream_lines(
        net::json_post(base_url_ + QStringLiteral("/v1/messages"), headers(), body.dump()),
        [&](const QByteArray &line) {
            const std::optional<QByteArray> data = event_data(line);
            if (!data) {
                return true;
            }
            const nlohmann::json event = net::json_fields::parse(*data);
            const QString type = net::json_fields::text(event, "type");
            if (type == QLatin1String("content_block_delta")) {
                if (const nlohmann::json *delta = net::json_fields::object_member(event, "delta")) {
                    answer.append(net::json_fields::text(*delta, "text"));
                }
            } else if (type == QLatin1String("message_start")) {
                if (const nlohmann::json *message =
                        net::json_fields::object_member(event, "message")) {
                    if (const nlohmann::json *usage =
                            net::json_fields::object_member(*message, "usage")) {
                        result.tokens_in = net::json_fields::count(*usage, "input_tokens");
                    }
                }
            } else if (type == QLatin1String("message_delta")) {
                if (const nlohmann::json *usage = net::json_fields::object_member(event, "usage")) {
                    result.tokens_out = net::json_fields::count(*usage, "output_tokens");
                }
                if (const nlohmann::json *delta = net::json_fields::object_member(event, "delta")) {
                    cut_short = cut_short || net::json_fields::text(*delta, "stop_reason") ==
                                                 QLatin1String("max_tokens");
                }
            }
            return true;
        });
    if (cut_short) {
        fail_cut_short();
    }
    result.text = answer.trimmed();
    return result;
}

std::pair<bool, QString> AnthropicProofreader::check_connection() {
    fetch(net::service_request(base_url_ + QStringLiteral("/v1/models"), headers()));
    return {true, name() + QStringLiteral(": OK")};
}

}  // namespace dikto::proofread
