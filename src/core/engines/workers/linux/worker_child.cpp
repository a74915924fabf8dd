// SPDX-License-Identifier: MIT
#include "core/engines/workers/worker_child.h"

#include "core/paths/user_dirs.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dikto::engines {
namespace {

// How often a waiting call looks at the stop request.
constexpr std::chrono::milliseconds STOP_POLL{50};
// The most one pump reads before it returns to its caller.
constexpr qsizetype READ_PER_PUMP = 1024 * 1024;

std::runtime_error start_error(const QString &program, int error) {
    return std::runtime_error(QStringLiteral("%1 could not be started: %2")
                                  .arg(program, QString::fromLocal8Bit(std::strerror(error)))
                                  .toStdString());
}

void set_nonblocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Workers start in a folder only this user can write to, never in the folder Dikto was started
// from, where another user may have left files for a helper to pick up.
std::string private_worker_folder() {
    const std::filesystem::path folder = paths::cache_dir() / "workers";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
    return folder.string();
}

[[noreturn]] void report_and_exit(int status) {
    const int failure = errno;
    [[maybe_unused]] const auto written = ::write(status, &failure, sizeof failure);
    ::_exit(127);
}

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void become_worker(const char *path, char *const argv[], const char *folder, int input,
                                int output, int error, int status, pid_t parent, bool tied) {
    ::setpgid(0, 0);
    if (tied) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(error, STDERR_FILENO);
    // Everything else the application has open stays out of the worker, except the status pipe,
    // which closes itself at exec.
    for (int fd = 3; fd < status; ++fd) {
        ::close(fd);
    }
    ::close_range(static_cast<unsigned>(status) + 1, ~0U, 0);
    if (::chdir(folder) != 0) {
        report_and_exit(status);
    }
    ::execv(path, argv);
    report_and_exit(status);
}

}  // namespace

std::unique_ptr<WorkerChild> WorkerChild::start(const QString &program,
                                                const QStringList &arguments, Lifetime lifetime) {
    const std::string path = program.toStdString();
    std::vector<std::string> words{path};
    for (const QString &argument : arguments) {
        words.push_back(argument.toStdString());
    }
    std::vector<char *> argv;
    for (std::string &word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const std::string folder = private_worker_folder();

    // The input is a socket so that writing to a worker that has gone away fails instead of
    // raising SIGPIPE in the application.
    int input[2];
    int output[2];
    int error[2];
    int status[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) {
        throw start_error(program, errno);
    }
    if (::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(error, O_CLOEXEC) != 0 ||
        ::pipe2(status, O_CLOEXEC) != 0) {
        throw start_error(program, errno);
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        become_worker(path.c_str(), argv.data(), folder.c_str(), input[1], output[1], error[1],
                      status[1], parent, lifetime == Lifetime::tied_to_starting_thread);
    }
    const int fork_error = errno;
    for (int fd : {input[1], output[1], error[1], status[1]}) {
        ::close(fd);
    }
    std::unique_ptr<WorkerChild> child(new WorkerChild);
    child->input_fd_ = input[0];
    child->output_fd_ = output[0];
    child->error_fd_ = error[0];
    if (pid < 0) {
        ::close(status[0]);
        throw start_error(program, fork_error);
    }
    child->pid_ = pid;
    int exec_error = 0;
    ssize_t got = 0;
    do {
        got = ::read(status[0], &exec_error, sizeof exec_error);
    } while (got < 0 && errno == EINTR);
    ::close(status[0]);
    if (got == sizeof exec_error) {
        child->reap(true);
        throw start_error(program, exec_error);
    }
    set_nonblocking(child->output_fd_);
    set_nonblocking(child->error_fd_);
    return child;
}

WorkerChild::~WorkerChild() {
    kill();
    close_fd(input_fd_);
    close_fd(output_fd_);
    close_fd(error_fd_);
}

bool WorkerChild::write_input(const QByteArray &bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size() && input_fd_ >= 0) {
        const ssize_t count = ::send(input_fd_, bytes.constData() + sent,
                                     static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        sent += count;
    }
    return sent == bytes.size();
}

void WorkerChild::close_input() {
    close_fd(input_fd_);
}

void WorkerChild::close_fd(int &fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

ChildState WorkerChild::pump(std::chrono::steady_clock::time_point deadline,
                             const WorkerStop &stop) {
    using clock = std::chrono::steady_clock;
    while (state_ == ChildState::running && !stop.requested()) {
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
        if (remaining.count() <= 0) {
            break;
        }
        const int wait_ms = static_cast<int>(std::min(remaining, STOP_POLL).count());
        if (output_fd_ < 0 && error_fd_ < 0) {
            // Both outputs closed: only the exit is left to see.
            reap(false);
            if (state_ == ChildState::running) {
                std::this_thread::sleep_for(std::chrono::milliseconds(std::min(wait_ms, 5)));
            }
            continue;
        }
        pollfd watched[2] = {{output_fd_, POLLIN, 0}, {error_fd_, POLLIN, 0}};
        const int ready = ::poll(watched, 2, wait_ms);
        if (ready <= 0) {
            continue;
        }
        qsizetype read_now = 0;
        for (int index = 0; index < 2; ++index) {
            if (watched[index].fd < 0 || watched[index].revents == 0) {
                continue;
            }
            int &fd = index == 0 ? output_fd_ : error_fd_;
            QByteArray &sink = index == 0 ? standard_output : standard_error;
            char buffer[65536];
            while (read_now < READ_PER_PUMP) {
                const ssize_t count = ::read(fd, buffer, sizeof buffer);
                if (count > 0) {
                    sink.append(buffer, count);
                    read_now += count;
                    if (index == 1) {
                        error_bytes_ += count;
                        // Trimmed in steps, not per read, so that keeping the tail stays cheap.
                        if (sink.size() > 2 * ERROR_TAIL_BYTES) {
                            sink.remove(0, sink.size() - ERROR_TAIL_BYTES);
                        }
                    }
                    continue;
                }
                if (count < 0 && errno == EINTR) {
                    continue;
                }
                if (count == 0 || errno != EAGAIN) {
                    close_fd(fd);
                }
                break;
            }
        }
        if (standard_error.size() > ERROR_TAIL_BYTES) {
            standard_error.remove(0, standard_error.size() - ERROR_TAIL_BYTES);
        }
        if (read_now > 0) {
            return state_;
        }
    }
    return state_;
}

void WorkerChild::reap(bool wait) {
    if (pid_ <= 0 || state_ != ChildState::running) {
        return;
    }
    int status = 0;
    pid_t done = 0;
    do {
        done = ::waitpid(static_cast<pid_t>(pid_), &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) {
        return;
    }
    if (done > 0 && WIFEXITED(status)) {
        state_ = ChildState::exited;
        exit_code_ = WEXITSTATUS(status);
    } else {
        state_ = ChildState::crashed;
    }
}

void WorkerChild::kill() {
    if (pid_ <= 0 || state_ != ChildState::running) {
        return;
    }
    ::kill(-static_cast<pid_t>(pid_), SIGKILL);
    ::kill(static_cast<pid_t>(pid_), SIGKILL);
    reap(true);
    // A worker killed on purpose did not crash on its own; callers tell the two apart themselves.
}

}  // namespace dikto::engines
