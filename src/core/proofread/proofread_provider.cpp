// SPDX-License-Identifier: MIT
#include "core/proofread/proofread_provider.h"

#include "core/net/bounded_fetch.h"
#include "core/net/secret_masking.h"
#include "core/proofread/prompts.h"

#include <QCoreApplication>
#include <algorithm>
#include <stdexcept>

namespace dikto::proofread {

namespace {

// A line or a small answer longer than this is not a protocol the providers speak.
constexpr qsizetype MAX_LINE_BYTES = 4 * 1024 * 1024;

QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

qsizetype code_point_count(const QString &text) {
    return text.size() - std::count_if(text.begin(), text.end(),
                                       [](QChar unit) { return unit.isLowSurrogate(); });
}

// Cuts a streamed body into lines; a line may end in "\n" or "\r\n", and the last one in nothing.
class LineSplitter {
public:
    explicit LineSplitter(const std::function<bool(const QByteArray &)> &on_line)
        : on_line_(on_line) {}

    // False once the handler asked to stop.
    bool feed(const char *data, std::size_t size) {
        pending_.append(data, static_cast<qsizetype>(size));
        qsizetype start = 0;
        for (qsizetype end = pending_.indexOf('\n'); end >= 0;
             end = pending_.indexOf('\n', start)) {
            if (!deliver(pending_.mid(start, end - start))) {
                return false;
            }
            start = end + 1;
        }
        pending_.remove(0, start);
        if (pending_.size() > MAX_LINE_BYTES) {
            throw std::runtime_error("the server sent a line longer than 4 MiB");
        }
        return true;
    }

    bool finish() { return pending_.isEmpty() || deliver(std::exchange(pending_, {})); }

private:
    bool deliver(QByteArray line) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        stopped_ = !on_line_(line);
        return !stopped_;
    }

    const std::function<bool(const QByteArray &)> &on_line_;
    QByteArray pending_;
    bool stopped_ = false;
};

}  // namespace

ProofreadProvider::ProofreadProvider(const ProofreadProviderInfo &info, QString api_key,
                                     const QString &model)
    : info_(info),
      api_key_(std::move(api_key)),
      model_(model.isEmpty() ? to_qstring(info.default_model) : model) {}

ProofreadProvider::~ProofreadProvider() = default;

QString ProofreadProvider::id() const {
    return to_qstring(info_.id);
}

QString ProofreadProvider::name() const {
    return to_qstring(info_.name);
}

ProofreadResult ProofreadProvider::proofread(const QString &text, const QString &level,
                                             const QString &prompt_language,
                                             const ChunkCallback &on_chunk,
                                             const QString &system_override) {
    if (text.trimmed().isEmpty()) {
        return {};
    }
    const QString custom = system_override.trimmed();
    const QString system = custom.isEmpty() ? load_prompt(level, prompt_language) : custom;
    return request(system, text, on_chunk);
}

QString ProofreadProvider::without_key(const QString &text) const {
    return net::without_secret(text, api_key_);
}

std::pair<bool, QString> ProofreadProvider::test_connection() {
    try {
        auto [reached, message] = check_connection();
        return {reached, net::without_secret(message, api_key_)};
    } catch (const std::exception &error) {
        return {false, net::without_secret(QString::fromStdString(error.what()), api_key_)};
    } catch (...) {
        return {false, QCoreApplication::translate("ProofreadProvider", "unknown error")};
    }
}

void ProofreadProvider::close() {
    http_.reset();
}

void ProofreadProvider::fail_cut_short() const {
    throw ProofreadError(
        name() + QCoreApplication::translate("ProofreadProvider",
                                             ": the answer reached its length limit"),
        QCoreApplication::translate("ProofreadProvider",
                                    "Proofreading stopped early; the original text was used."));
}

int ProofreadProvider::max_output_tokens(const QString &text) {
    const qsizetype code_points = code_point_count(text);
    const qsizetype estimate = std::max<qsizetype>(code_points / 3, 64);
    return static_cast<int>(std::min<qsizetype>(estimate + 256, 8192));
}

void ProofreadProvider::raise_for_status(long status, const QByteArray &body) const {
    if (status < 400) {
        return;
    }
    const QByteArray masked_body = net::without_secret(QString::fromUtf8(body), api_key_).toUtf8();
    if (status == 401 || status == 403) {
        throw ProofreadStatusError(
            QCoreApplication::translate("ProofreadProvider", "%1: authentication failed (HTTP %2)")
                .arg(name())
                .arg(status),
            QCoreApplication::translate("ProofreadProvider",
                                        "Check the API key under Cloud providers."),
            status, masked_body);
    }
    throw ProofreadStatusError(QStringLiteral("%1: HTTP %2: %3")
                                   .arg(name())
                                   .arg(status)
                                   .arg(net::error_body_text(body, api_key_)),
                               {}, status, masked_body);
}

void ProofreadProvider::stream_lines(const models::HttpRequest &request,
                                     const LineHandler &on_line) {
    long status = 0;
    QByteArray error_body;
    bool stopped = false;
    LineSplitter lines(on_line);
    models::HttpDownload::Handlers handlers;
    handlers.on_start = [&](const models::HttpResponseStart &start) { status = start.status; };
    handlers.on_data = [&](const char *data, std::size_t size) {
        if (status >= 400) {
            // The whole body is read, but only what the message needs is kept.
            const qsizetype room = net::ERROR_BODY_BYTES - error_body.size();
            error_body.append(data, std::min(room, static_cast<qsizetype>(size)));
        } else if (!stopped) {
            stopped = !lines.feed(data, size);
        }
    };
    handlers.should_stop = [&] { return stopped; };
    try {
        http().send(request, handlers);
    } catch (const std::runtime_error &) {
        // Ending the transfer early on purpose is reported by the client as a write failure.
        if (!stopped) {
            throw;
        }
    }
    raise_for_status(status, error_body);
    if (!stopped) {
        lines.finish();
    }
}

QByteArray ProofreadProvider::fetch(const models::HttpRequest &request) {
    const net::FetchedResponse response = net::fetch_bounded(http(), request, MAX_LINE_BYTES);
    raise_for_status(response.status, response.body);
    return response.body;
}

models::HttpDownload &ProofreadProvider::http() {
    if (!http_) {
        http_ = std::make_unique<models::HttpDownload>(limits_);
    }
    return *http_;
}

}  // namespace dikto::proofread
