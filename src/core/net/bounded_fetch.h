// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/http_download.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <stdexcept>

namespace dikto::net {

// How much of an error answer a message quotes, and the bytes kept to have that many characters
// in any encoding.
inline constexpr qsizetype ERROR_BODY_CHARS = 200;
inline constexpr qsizetype ERROR_BODY_BYTES = ERROR_BODY_CHARS * 4;

struct FetchedResponse {
    long status = 0;
    // The whole body below status 400; its first ERROR_BODY_BYTES bytes from 400 on.
    QByteArray body;

    bool operator==(const FetchedResponse &) const = default;
};

// The server's answer is longer than the caller accepts; raised while it arrives, so no more than
// the limit is ever held.
class ResponseTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sends the request and keeps its answer. An answer body (below status 400) longer than
// `max_body_bytes` raises ResponseTooLarge; a transport failure raises the client's
// std::runtime_error, and so does `stop` set from another thread, while uploading or waiting.
FetchedResponse fetch_bounded(models::HttpDownload &http, const models::HttpRequest &request,
                              qsizetype max_body_bytes, const std::atomic<bool> *stop = nullptr);

// The first ERROR_BODY_CHARS characters of an error answer, for a message.
QString error_body_text(const QByteArray &body);

}  // namespace dikto::net
