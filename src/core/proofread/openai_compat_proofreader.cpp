// SPDX-License-Identifier: MIT
#include "core/proofread/openai_compat_proofreader.h"

#include "core/net/json_fields.h"
#include "core/net/service_request.h"
#include "core/proofread/server_sent_events.h"
#include "core/proofread/streamed_answer.h"

#include <QCoreApplication>
#include <nlohmann/json.hpp>

namespace dikto::proofread {

OpenAICompatProofreader::OpenAICompatProofreader(const ProofreadProviderInfo &info, QString api_key,
                                                 const QString &model, QString base_url)
    : ProofreadProvider(info, std::move(api_key), model), base_url_(std::move(base_url)) {}

std::string OpenAICompatProofreader::bearer_header() const {
    return "Authorization: Bearer " + api_key().toStdString();
}

ProofreadResult OpenAICompatProofreader::request(const QString &system, const QString &text,
                                                 const ChunkCallback &on_chunk) {
    nlohmann::ordered_json body;
    body["model"] = model().toStdString();
    body["temperature"] = 0;
    body["max_tokens"] = max_output_tokens(text);
    body["stream"] = true;
    body["stream_options"] = {{"include_usage", true}};
    body["messages"] =
        nlohmann::ordered_json::array({{{"role", "system"}, {"content", system.toStdString()}},
                                       {{"role", "user"}, {"content", text.toStdString()}}});

    ProofreadResult result;
    StreamedAnswer answer(on_chunk);
    bool cut_short = false;
    stream_lines(net::json_post(base_url_ + QStringLiteral("/chat/completions"), {bearer_header()},
                                body.dump()),
                 [&](const QByteArray &line) {
                     const std::optional<QByteArray> data = event_data(line);
                     if (!data) {
                         return true;
                     }
                     if (*data == "[DONE]") {
                         return false;
                     }
                     const nlohmann::json chunk = net::json_fields::parse(*data);
                     const nlohmann::json *choices = net::json_fields::member(chunk, "choices");
                     if (choices != nullptr && choices->is_array() && !choices->empty()) {
                         if (const nlohmann::json *delta =
                                 net::json_fields::object_member((*choices)[0], "delta")) {
                             answer.append(net::json_fields::text(*delta, "content"));
                         }
                         cut_short =
                             cut_short || net::json_fields::text((*choices)[0], "finish_reason") ==
                                              QLatin1String("length");
                     }
                     const nlohmann::json *usage = net::json_fields::object_member(chunk, "usage");
                     if (usage != nullptr && !usage->empty()) {
                         result.tokens_in = net::json_fields::count(*usage, "prompt_tokens");
                         result.tokens_out = net::json_fields::count(*usage, "completion_tokens");
                         if (const auto cost = net::json_fields::micro_dollars(*usage, "cost")) {
                             result.cost_uusd = cost;
                         }
                     }
                     return true;
                 });
    if (cut_short) {
        fail_cut_short();
    }
    result.text = answer.trimmed();
    if (result.text.isEmpty()) {
        throw ProofreadError(name() +
                             QCoreApplication::translate("ProofreadProvider", ": empty response"));
    }
    return result;
}

std::pair<bool, QString> OpenAICompatProofreader::check_connection() {
    fetch(net::service_request(base_url_ + QStringLiteral("/models"), {bearer_header()}));
    return {true, name() + QStringLiteral(": OK")};
}

}  // namespace dikto::proofread
