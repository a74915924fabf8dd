// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <string>
#include <utility>
#include <vector>

namespace dikto::engines {

// A multipart/form-data body: the text fields in the order given, then one file part.
struct MultipartForm {
    std::vector<std::pair<QByteArray, QByteArray>> fields;  // name, value
    QByteArray file_field = "file";
    QByteArray file_name = "audio.wav";
    QByteArray file_type = "audio/wav";
    QByteArray file_bytes;
};

struct EncodedForm {
    QByteArray body;
    // The "Content-Type: multipart/form-data; boundary=..." request header.
    std::string content_type_header;
};

// The boundary is random and checked against the content, so no part can end the body early.
EncodedForm encode_multipart(const MultipartForm &form);

}  // namespace dikto::engines
