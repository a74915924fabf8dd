// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/http_download.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace dikto::net {

// A request to an online service. Redirects are refused, so that a key sent in a header never
// reaches another host.
inline models::HttpRequest service_request(const QString &url, std::vector<std::string> headers) {
    models::HttpRequest request;
    request.url = url;
    request.headers = std::move(headers);
    request.follow_redirects = false;
    return request;
}

// The same with a JSON body, sent as a POST.
inline models::HttpRequest json_post(const QString &url, std::vector<std::string> headers,
                                     const std::string &body) {
    headers.emplace_back("Content-Type: application/json");
    // No "Expect: 100-continue" round trip before the body.
    headers.emplace_back("Expect:");
    models::HttpRequest request = service_request(url, std::move(headers));
    request.post_body = QByteArray::fromStdString(body);
    return request;
}

}  // namespace dikto::net
