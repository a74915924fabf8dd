// SPDX-License-Identifier: MIT
#include "core/settings/durable_file.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace dikto::settings {
namespace {

// The C runtime's file calls under one set of names; Windows spells them with an underscore.
#ifdef _WIN32
using ByteCount = int;
int open_for_reading(const std::filesystem::path &path) {
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int open_for_writing(const std::filesystem::path &path) {
    return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}
ByteCount read_some(int fd, char *buffer, std::size_t size) {
    return ::_read(fd, buffer, static_cast<unsigned>(size));
}
ByteCount write_some(int fd, const char *data, std::size_t size) {
    return ::_write(fd, data, static_cast<unsigned>(size));
}
int commit_to_disk(int fd) {
    return ::_commit(fd);
}
int close_file(int fd) {
    return ::_close(fd);
}
#else
using ByteCount = ssize_t;
int open_for_reading(const std::filesystem::path &path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}
int open_for_writing(const std::filesystem::path &path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}
ByteCount read_some(int fd, char *buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
ByteCount write_some(int fd, const char *data, std::size_t size) {
    return ::write(fd, data, size);
}
int commit_to_disk(int fd) {
    return ::fsync(fd);
}
int close_file(int fd) {
    return ::close(fd);
}
#endif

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
        const int result = fd_ >= 0 ? close_file(fd_) : 0;
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

void write_all(int fd, const std::string &text, const std::filesystem::path &path) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ByteCount count = write_some(fd, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw errno_error("cannot write " + path.string());
        }
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace

ReadOutcome read_whole_file(const std::filesystem::path &path, std::string &text,
                            std::string &reason) {
    FileDescriptor file(open_for_reading(path));
    if (!file.valid()) {
        if (errno == ENOENT) {
            return ReadOutcome::Missing;
        }
        reason = std::generic_category().message(errno);
        return ReadOutcome::Unreadable;
    }
    char buffer[65536];
    for (;;) {
        const ByteCount count = read_some(file.get(), buffer, sizeof buffer);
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

bool flush_to_disk(int fd) {
    return commit_to_disk(fd) == 0;
}

void write_durably(const std::filesystem::path &path, const std::string &text) {
    FileDescriptor file(open_for_writing(path));
    if (!file.valid()) {
        throw errno_error("cannot create " + path.string());
    }
    write_all(file.get(), text, path);
    if (commit_to_disk(file.get()) != 0) {
        throw errno_error("cannot flush " + path.string());
    }
    if (file.close() != 0) {
        throw errno_error("cannot close " + path.string());
    }
}

}  // namespace dikto::settings
