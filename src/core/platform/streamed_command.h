// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

namespace dikto {

// Lets another thread stop a streamed command; shared between the two.
class CommandStop {
public:
    void request() { requested_.store(true); }
    bool requested() const { return requested_.load(); }

private:
    std::atomic<bool> requested_{false};
};

// How a streamed command ended.
enum class StreamedEnd {
    exited,        // on its own; see the exit code
    not_started,   // missing or refused to start
    crashed,       // killed by a signal it did not get from us
    stopped,       // killed on request
    output_limit,  // killed because its standard output grew past the limit
};

// How much of a command's error output is kept: its end, where the reason usually is. A damaged
// file can make a decoder print megabytes of warnings.
inline constexpr qsizetype STANDARD_ERROR_TAIL_BYTES = 4096;

struct StreamedRun {
    StreamedEnd end = StreamedEnd::not_started;
    int exit_code = -1;  // when it exited on its own
    QByteArray standard_output;
    // The last STANDARD_ERROR_TAIL_BYTES bytes of the error output.
    QByteArray standard_error;

    bool operator==(const StreamedRun &) const = default;
};

// Runs the executable from an argument vector, never through a shell, with its standard input
// closed and no time limit, keeping both outputs as raw bytes. It is killed as soon as `stop` is
// requested or its standard output exceeds `output_limit` bytes. Blocks the calling thread.
StreamedRun run_streamed(const QString &executable, const QStringList &arguments,
                         qsizetype output_limit, const CommandStop &stop);

}  // namespace dikto
