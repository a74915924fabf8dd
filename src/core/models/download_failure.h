// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace dikto::models {

// A failed download told in the interface language: what went wrong and what to do. The raw
// detail (curl's words, file paths) stays in the log and under the row as the technical detail.
struct DownloadFailureText {
    QString text;
    QString hint;
    bool operator==(const DownloadFailureText &) const = default;
};

// Reads the download's failure detail ("HTTP 404 from host", "Could not resolve host: …",
// "sha256 mismatch — …", "cannot write …") into a sentence for the user.
DownloadFailureText describe_download_failure(const QString &detail);

}  // namespace dikto::models
