// SPDX-License-Identifier: MIT
#include "core/proofread/ollama_proofreader.h"

#include "core/net/json_fields.h"
#include "core/net/loopback_listener.h"
#include "core/net/service_request.h"
#include "core/proofread/streamed_answer.h"

#include <QCoreApplication>
#include <QUrl>
#include <nlohmann/json.hpp>

#include <stdexcept>

#include <unistd.h>

namespace dikto::proofread {

namespace {

// "gemma3" is served as "gemma3:latest" or "gemma3:12b", but "gemma3n" is another model.
bool names_model(const QString &installed, const QString &model) {
    return installed == model || installed.startsWith(model + QLatin1Char(':'));
}

const char *const OLLAMA_WEBSITE = "https://ollama.com";

}  // namespace

OllamaProofreader::OllamaProofreader(QString api_key, const QString &model, QString base_url)
    : ProofreadProvider(INFO, std::move(api_key), model), base_url_(std::move(base_url)) {}

void OllamaProofreader::refuse_another_users_server() const {
    const QUrl url(base_url_);
    if (!net::is_loopback_host(url.host())) {
        return;
    }
    const auto port =
        static_cast<quint16>(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
    if (const std::optional<unsigned> owner = net::foreign_loopback_listener(port, ::getuid())) {
        throw ProofreadError(
            QCoreApplication::translate("OllamaProofreader",
                                        "The server on local port %1 belongs to another user of "
                                        "this computer (user ID %2); nothing was sent to it.")
                .arg(port)
                .arg(*owner),
            QCoreApplication::translate(
                "OllamaProofreader",
                "Start Ollama under your own account, or ask the other user to stop theirs."));
    }
}

ProofreadResult OllamaProofreader::request(const QString &system, const QString &text,
                                           const ChunkCallback &on_chunk) {
    refuse_another_users_server();
    ProofreadResult result;
    try {
        result = exchange(system, text, on_chunk);
    } catch (const ProofreadError &) {
        throw;
    } catch (const std::exception &error) {
        throw ProofreadError(
            QCoreApplication::translate("OllamaProofreader", "Ollama unreachable: ") +
                QString::fromStdString(error.what()),
            QCoreApplication::translate(
                "OllamaProofreader", "Is Ollama running? Install from %1 and run `ollama pull %2`.")
                .arg(QLatin1String(OLLAMA_WEBSITE), model()));
    }
    if (result.text.isEmpty()) {
        throw ProofreadError(name() +
                             QCoreApplication::translate("ProofreadProvider", ": empty response"));
    }
    return result;
}

ProofreadResult OllamaProofreader::exchange(const QString &system, const QString &text,
                                            const ChunkCallback &on_chunk) {
    nlohmann::ordered_json body;
    body["model"] = model().toStdString();
    body["messages"] =
        nlohmann::ordered_json::array({{{"role", "system"}, {"content", system.toStdString()}},
                                       {{"role", "user"}, {"content", text.toStdString()}}});
    body["stream"] = true;
    body["options"] = {{"temperature", 0}, {"num_predict", max_output_tokens(text)}};

    ProofreadResult result;
    StreamedAnswer answer(on_chunk);
    bool cut_short = false;
    stream_lines(
        net::json_post(base_url_ + QStringLiteral("/api/chat"), {}, body.dump()),
        [&](const QByteArray &line) {
            if (line.trimmed().isEmpty()) {
                return true;
            }
            const nlohmann::json event = net::json_fields::parse(line);
            if (!event.is_object()) {
                throw std::runtime_error(
                    "the server sent a line that is not a JSON "
                    "object");
            }
            if (const nlohmann::json *message = net::json_fields::object_member(event, "message")) {
                answer.append(net::json_fields::text(*message, "content"));
            }
            const nlohmann::json *done = net::json_fields::member(event, "done");
            if (done != nullptr && done->is_boolean() && done->get<bool>()) {
                result.tokens_in = net::json_fields::count(event, "prompt_eval_count");
                result.tokens_out = net::json_fields::count(event, "eval_count");
                cut_short = net::json_fields::text(event, "done_reason") == QLatin1String("length");
            }
            return true;
        });
    if (cut_short) {
        fail_cut_short();
    }
    result.text = answer.trimmed();
    return result;
}

std::pair<bool, QString> OllamaProofreader::check_connection() {
    refuse_another_users_server();
    const QByteArray body =
        fetch(net::service_request(base_url_ + QStringLiteral("/api/tags"), {}));
    const nlohmann::json tags = net::json_fields::parse(body);
    if (!tags.is_object()) {
        throw std::runtime_error("the server's model list is not a JSON object");
    }
    const nlohmann::json *models = net::json_fields::member(tags, "models");
    if (models != nullptr && models->is_array()) {
        for (const nlohmann::json &entry : *models) {
            if (names_model(net::json_fields::text(entry, "name"), model())) {
                return {true, QStringLiteral("%1: OK (%2 available)").arg(name(), model())};
            }
        }
    }
    return {true,
            QCoreApplication::translate("OllamaProofreader",
                                        "%1: running, but %2 is not pulled — run `ollama pull %2`")
                .arg(name(), model())};
}

}  // namespace dikto::proofread
