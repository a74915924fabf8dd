#include "core/log/rotating_file_sink.h"

#include <string>

#include "core/log/log_format.h"

namespace dikto::log {
namespace {

std::filesystem::path backup_path(const std::filesystem::path &path, int index) {
    return std::filesystem::path(path.string() + "." + std::to_string(index));
}

}  // namespace

std::shared_ptr<RotatingFileSink> RotatingFileSink::open(const std::filesystem::path &path,
                                                         std::uintmax_t max_bytes,
                                                         int backup_count) {
    std::FILE *file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return nullptr;
    }
    return std::shared_ptr<RotatingFileSink>(
        new RotatingFileSink(path, max_bytes, backup_count, file));
}

RotatingFileSink::RotatingFileSink(std::filesystem::path path, std::uintmax_t max_bytes,
                                   int backup_count, std::FILE *file)
    : path_(std::move(path)), max_bytes_(max_bytes), backup_count_(backup_count), file_(file) {}

RotatingFileSink::~RotatingFileSink() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void RotatingFileSink::write(const Record &record) {
    const std::string line = format_file_line(record) + "\n";
    std::lock_guard lock(mutex_);
    if (file_ == nullptr) {
        return;
    }
    std::fseek(file_, 0, SEEK_END);
    const long size = std::ftell(file_);
    // An empty file is never rotated: that would only push a useful backup out.
    if (size > 0 && static_cast<std::uintmax_t>(size) + line.size() >= max_bytes_) {
        rotate_locked();
        if (file_ == nullptr) {
            return;
        }
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

void RotatingFileSink::rotate_locked() {
    std::fclose(file_);
    std::error_code ignored;
    for (int index = backup_count_ - 1; index >= 1; --index) {
        if (std::filesystem::exists(backup_path(path_, index), ignored)) {
            std::filesystem::rename(backup_path(path_, index), backup_path(path_, index + 1),
                                    ignored);
        }
    }
    if (backup_count_ > 0) {
        std::filesystem::rename(path_, backup_path(path_, 1), ignored);
    } else {
        std::filesystem::remove(path_, ignored);
    }
    file_ = std::fopen(path_.c_str(), "ab");
}

}  // namespace dikto::log
