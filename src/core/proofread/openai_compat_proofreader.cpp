// SPDX-License-Identifier: MIT
#include "core/proofread/openai_compat_proofreader.h"

#include "core/net/json_fields.h"
#include "core/net/service_request.h"
#include "core/proofread/server_sent_events.h"
#include "core/proofread/streamed_answer.h"

#include <QCoreApplication>
#include <QSet>
#include <nlohmann/json.hpp>

#include <mutex>

namespace dikto::proofread {
namespace {

// The models (by service address and name) that refused a temperature, for the rest of the
// session. Providers run on worker threads; the lock guards the set.
std::mutex temperature_refusals_lock;
QSet<QString> &temperature_refusals() {
    static QSet<QString> refusals;
    return refusals;
}

QString model_key(const QString &base_url, const QString &model) {
    return base_url + QLatin1Char('\n') + model;
}

bool refuses_temperature(const QString &base_url, const QString &model) {
    std::lock_guard guard(temperature_refusals_lock);
    return temperature_refusals().contains(model_key(base_url, model));
}

void remember_temperature_refusal(const QString &base_url, const QString &model) {
    std::lock_guard guard(temperature_refusals_lock);
    temperature_refusals().insert(model_key(base_url, model));
}

// OpenAI names the refused field in "param"; the message is the fallback for services that copy
// its wording without the field.
bool names_unsupported_temperature(const QByteArray &body) {
    const nlohmann::json parsed = net::json_fields::parse(body);
    if (const nlohmann::json *error = net::json_fields::object_member(parsed, "error")) {
        if (net::json_fields::text(*error, "param") == QLatin1String("temperature")) {
            return true;
        }
    }
    const QString text = QString::fromUtf8(body);
    return text.contains(QLatin1String("temperature"), Qt::CaseInsensitive) &&
           (text.contains(QLatin1String("unsupported"), Qt::CaseInsensitive) ||
            text.contains(QLatin1String("not support"), Qt::CaseInsensitive));
}

}  // namespace

OpenAICompatProofreader::OpenAICompatProofreader(const ProofreadProviderInfo &info, QString api_key,
                                                 const QString &model, QString base_url,
                                                 ChatRequestForm form)
    : ProofreadProvider(info, std::move(api_key), model),
      base_url_(std::move(base_url)),
      form_(form) {}

std::string OpenAICompatProofreader::bearer_header() const {
    return "Authorization: Bearer " + api_key().toStdString();
}

ProofreadResult OpenAICompatProofreader::request(const QString &system, const QString &text,
                                                 const ChunkCallback &on_chunk) {
    const bool with_temperature =
        !form_.retries_without_temperature || !refuses_temperature(base_url_, model());
    try {
        return stream_answer(system, text, on_chunk, with_temperature);
    } catch (const ProofreadStatusError &refused) {
        if (!form_.retries_without_temperature || !with_temperature || refused.status() != 400 ||
            !names_unsupported_temperature(refused.body())) {
            throw;
        }
    }
    remember_temperature_refusal(base_url_, model());
    return stream_answer(system, text, on_chunk, false);
}

ProofreadResult OpenAICompatProofreader::stream_answer(const QString &system, const QString &text,
                                                       const ChunkCallback &on_chunk,
                                                       bool with_temperature) {
    nlohmann::ordered_json body;
    body["model"] = model().toStdString();
    if (with_temperature) {
        body["temperature"] = 0;
    }
    body[form_.output_limit_field] = max_output_tokens(text);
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
