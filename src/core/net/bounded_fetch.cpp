// SPDX-License-Identifier: MIT
#include "core/net/bounded_fetch.h"

#include <algorithm>
#include <string>

namespace dikto::net {

namespace {

QString first_code_points(const QString &text, qsizetype count) {
    qsizetype end = 0;
    for (; end < text.size() && count > 0; --count) {
        end += text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    }
    return text.left(end);
}

}  // namespace

FetchedResponse fetch_bounded(models::HttpDownload &http, const models::HttpRequest &request,
                              qsizetype max_body_bytes, const std::atomic<bool> *stop) {
    FetchedResponse response;
    models::HttpDownload::Handlers handlers;
    handlers.on_start = [&](const models::HttpResponseStart &start) {
        response.status = start.status;
    };
    handlers.on_data = [&](const char *data, std::size_t size) {
        QByteArray &body = response.body;
        if (response.status >= 400) {
            // The whole body is read, but only what a message needs is kept.
            const qsizetype room = ERROR_BODY_BYTES - body.size();
            body.append(data, std::min(room, static_cast<qsizetype>(size)));
            return;
        }
        if (static_cast<qsizetype>(size) > max_body_bytes - body.size()) {
            throw ResponseTooLarge("the server's answer is longer than " +
                                   std::to_string(max_body_bytes / (1024 * 1024)) + " MiB");
        }
        body.append(data, static_cast<qsizetype>(size));
    };
    handlers.should_stop = [stop] { return stop != nullptr && stop->load(); };
    http.send(request, handlers);
    return response;
}

QString error_body_text(const QByteArray &body) {
    return first_code_points(QString::fromUtf8(body), ERROR_BODY_CHARS);
}

}  // namespace dikto::net
