#include "core/settings/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "core/log/log.h"
#include "core/paths/user_dirs.h"
#include "core/settings/settings_json.h"

namespace dikto::settings {
namespace {

const log::Logger &settings_log() {
    return log::logger("dikto.settings");
}

QString native(const std::filesystem::path &path) {
    return QString::fromStdString(path.string());
}

std::filesystem::path with_suffix(const std::filesystem::path &path, const char *suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

std::system_error errno_error(const std::string &what) {
    return {errno, std::generic_category(), what};
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int close() {
        const int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

enum class ReadOutcome { Read, Missing, Unreadable };

ReadOutcome read_whole_file(const std::filesystem::path &path, std::string &text,
                            std::string &reason) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        if (errno == ENOENT) {
            return ReadOutcome::Missing;
        }
        reason = std::generic_category().message(errno);
        return ReadOutcome::Unreadable;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0) {
            return ReadOutcome::Read;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            reason = std::generic_category().message(errno);
            return ReadOutcome::Unreadable;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

void move_aside(const std::filesystem::path &path, const std::string &reason) {
    const std::filesystem::path backup = with_suffix(path, ".bak");
    std::error_code error;
    std::filesystem::rename(path, backup, error);
    settings_log().warning(QStringLiteral("settings file %1 unusable (%2); using defaults%3")
                               .arg(native(path), QString::fromStdString(reason),
                                    error ? QStringLiteral(", could not move it aside: %1")
                                                .arg(QString::fromStdString(error.message()))
                                          : QStringLiteral(", moved to %1").arg(native(backup))));
}

void write_all(int fd, const std::string &text, const std::filesystem::path &path) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw errno_error("cannot write " + path.string());
        }
        written += static_cast<std::size_t>(count);
    }
}

void write_durably(const std::filesystem::path &path, const std::string &text) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.valid()) {
        throw errno_error("cannot create " + path.string());
    }
    write_all(file.get(), text, path);
    // Without this, a power loss just after the rename can leave an empty settings file.
    if (::fsync(file.get()) != 0) {
        throw errno_error("cannot flush " + path.string());
    }
    if (file.close() != 0) {
        throw errno_error("cannot close " + path.string());
    }
}

}  // namespace

std::filesystem::path default_config_path() {
    return paths::config_dir() / "config.json";
}

Settings load_settings(const std::filesystem::path &path) {
    std::string text;
    std::string reason;
    switch (read_whole_file(path, text, reason)) {
        case ReadOutcome::Missing:
            return {};
        case ReadOutcome::Unreadable:
            move_aside(path, reason);
            return {};
        case ReadOutcome::Read:
            break;
    }
    std::optional<Settings> settings = settings_from_json(text);
    if (!settings) {
        move_aside(path, "not a JSON object in UTF-8");
        return {};
    }
    return *settings;
}

void save_settings(const Settings &settings, const std::filesystem::path &path) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    const std::filesystem::path temporary = with_suffix(path, ".tmp");
    try {
        write_durably(temporary, settings_to_json(settings));
        std::filesystem::rename(temporary, path);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

}  // namespace dikto::settings
