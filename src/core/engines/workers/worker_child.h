// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace dikto::engines {

// Lets another thread stop whatever a worker is doing; shared between the two.
class WorkerStop {
public:
    void request() { requested_.store(true); }
    void clear() { requested_.store(false); }
    bool requested() const { return requested_.load(); }

private:
    std::atomic<bool> requested_{false};
};

// How a worker process ended; `running` while it has not.
enum class ChildState { running, exited, crashed };

// A helper program run from an argument vector, never through a shell, in a process group of its
// own, with pipes to its standard input, output and error. It does not depend on the thread that
// started it: any one thread at a time may talk to it. Destroying it kills the whole group and
// reaps it, so no zombie stays behind.
class WorkerChild {
public:
    enum class Lifetime {
        // Killed by the kernel if the starting thread ends first: for a run that the starting
        // thread waits for, so that it cannot outlive an application that dies meanwhile.
        tied_to_starting_thread,
        // Lives until killed or until it leaves on its own (the kept-loaded worker leaves when its
        // standard input closes, which also happens when the application dies).
        independent,
    };

    // Throws std::runtime_error with the reason when the program cannot be started.
    static std::unique_ptr<WorkerChild> start(const QString &program, const QStringList &arguments,
                                              Lifetime lifetime);
    ~WorkerChild();
    WorkerChild(const WorkerChild &) = delete;
    WorkerChild &operator=(const WorkerChild &) = delete;

    // False when the worker no longer reads its input. Never raises SIGPIPE.
    bool write_input(const QByteArray &bytes);
    void close_input();

    // Standard error keeps only its last this many bytes: enough for a message, however much the
    // worker writes.
    static constexpr qsizetype ERROR_TAIL_BYTES = 64 * 1024;
    // A worker that writes more error output than this floods it, and its caller ends it.
    static constexpr qint64 ERROR_FLOOD_BYTES = 16 * 1024 * 1024;

    // Waits until new output arrives on either stream, the worker ends, the deadline passes or
    // `stop` is requested, and appends what arrived to standard_output and standard_error. Reads
    // at most READ_PER_PUMP bytes per call, so a caller sees a flood grow and can end it. Returns
    // the state after it.
    ChildState pump(std::chrono::steady_clock::time_point deadline, const WorkerStop &stop);

    // Every byte of standard error so far, including those no longer kept.
    qint64 error_bytes() const { return error_bytes_; }
    bool floods_errors() const { return error_bytes_ > ERROR_FLOOD_BYTES; }

    // Kills the process group and reaps the worker; its output so far stays readable.
    void kill();

    ChildState state() const { return state_; }
    int exit_code() const { return exit_code_; }
    qint64 pid() const { return pid_; }

    QByteArray standard_output;
    QByteArray standard_error;

private:
    WorkerChild() = default;
    void reap(bool wait);
    void close_fd(int &fd);

    qint64 pid_ = -1;
    int input_fd_ = -1;
    int output_fd_ = -1;
    int error_fd_ = -1;
    ChildState state_ = ChildState::running;
    int exit_code_ = -1;
    qint64 error_bytes_ = 0;
};

}  // namespace dikto::engines
