#pragma once

#include "core/models/http_download.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace dikto::models {

// The download was cancelled; bytes already written stay in the partial file.
class DownloadCancelled : public std::runtime_error {
public:
    DownloadCancelled() : std::runtime_error("canceled") {}
};

struct Artifact {
    QString url;
    QString sha256;
    std::int64_t size_bytes = 0;
    QString destination;  // final name, taken once verified (unless kept as partial)
    QString partial;      // where the bytes arrive, and where an earlier attempt left some
    bool keep_as_partial = false;
};

struct FetchReporter {
    std::function<void(const QString &state)> state;
    std::function<void(std::int64_t received)> progress;  // bytes of this artifact so far
    std::function<void(const QString &message)> log;
    const std::atomic<bool> *cancelled = nullptr;
};

// Fetches one artifact, resuming its partial file, hashing while the bytes stream in, and
// failing (std::runtime_error) on a wrong status, size or digest. A wrong digest deletes the
// partial file; anything else keeps it for a later resume.
void fetch_artifact(HttpDownload &http, const Artifact &artifact, const FetchReporter &report);

}  // namespace dikto::models
