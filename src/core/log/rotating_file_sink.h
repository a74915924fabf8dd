#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

#include "core/log/log.h"

namespace dikto::log {

// Appends records to a UTF-8 file. When a record would take the file to max_bytes or more, the
// file becomes "<name>.1" (".1" becomes ".2" and so on; the oldest backup is dropped) and a new
// file is started.
class RotatingFileSink : public Sink {
public:
    // Absent when the file cannot be opened for appending.
    static std::shared_ptr<RotatingFileSink> open(const std::filesystem::path &path,
                                                  std::uintmax_t max_bytes, int backup_count);
    ~RotatingFileSink() override;

    void write(const Record &record) override;

private:
    RotatingFileSink(std::filesystem::path path, std::uintmax_t max_bytes, int backup_count,
                     std::FILE *file);
    void rotate_locked();

    const std::filesystem::path path_;
    const std::uintmax_t max_bytes_;
    const int backup_count_;
    std::mutex mutex_;  // guards file_ and the rotation of the files on disk
    std::FILE *file_;
};

}  // namespace dikto::log
