// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/cloud/multipart_form.h"
#include "core/net/service_request.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace dikto::engines {

// A POST of `body` with its content type; no "Expect: 100-continue" round trip before it.
inline models::HttpRequest upload_request(const QString &url, std::vector<std::string> headers,
                                          QByteArray body, std::string content_type_header) {
    headers.push_back(std::move(content_type_header));
    headers.emplace_back("Expect:");
    models::HttpRequest request = net::service_request(url, std::move(headers));
    request.post_body = std::move(body);
    return request;
}

// A multipart upload of the form.
inline models::HttpRequest form_upload_request(const QString &url, std::vector<std::string> headers,
                                               const MultipartForm &form) {
    EncodedForm encoded = encode_multipart(form);
    return upload_request(url, std::move(headers), std::move(encoded.body),
                          std::move(encoded.content_type_header));
}

}  // namespace dikto::engines
