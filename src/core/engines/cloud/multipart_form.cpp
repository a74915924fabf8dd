// SPDX-License-Identifier: MIT
#include "core/engines/cloud/multipart_form.h"

#include <QRandomGenerator>

namespace dikto::engines {

namespace {

QByteArray random_boundary() {
    QByteArray random(16, Qt::Uninitialized);
    QRandomGenerator::global()->generate(random.begin(), random.end());
    return "dikto-" + random.toHex();
}

bool occurs_in(const QByteArray &boundary, const MultipartForm &form) {
    if (form.file_bytes.contains(boundary)) {
        return true;
    }
    for (const auto &[name, value] : form.fields) {
        if (name.contains(boundary) || value.contains(boundary)) {
            return true;
        }
    }
    return false;
}

void append_part_head(QByteArray &body, const QByteArray &boundary, const QByteArray &disposition,
                      const QByteArray &type = {}) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n";
    if (!type.isEmpty()) {
        body += "Content-Type: " + type + "\r\n";
    }
    body += "\r\n";
}

}  // namespace

EncodedForm encode_multipart(const MultipartForm &form) {
    QByteArray boundary = random_boundary();
    while (occurs_in(boundary, form)) {
        boundary = random_boundary();
    }
    QByteArray body;
    body.reserve(form.file_bytes.size() + 512 * (static_cast<qsizetype>(form.fields.size()) + 1));
    for (const auto &[name, value] : form.fields) {
        append_part_head(body, boundary, "name=\"" + name + "\"");
        body += value + "\r\n";
    }
    append_part_head(body, boundary,
                     "name=\"" + form.file_field + "\"; filename=\"" + form.file_name + "\"",
                     form.file_type);
    body += form.file_bytes;
    body += "\r\n--" + boundary + "--\r\n";
    return {body, "Content-Type: multipart/form-data; boundary=" + boundary.toStdString()};
}

}  // namespace dikto::engines
