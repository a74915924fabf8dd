// SPDX-License-Identifier: MIT
#pragma once

#include "core/platform/command_runner.h"

#include <QString>
#include <QStringList>

#include <chrono>

namespace dikto {

// What one run of an external command left behind. Its output is plain text for the caller to
// read as data.
struct CapturedRun {
    CommandOutcome outcome = CommandOutcome::failed;
    bool started = false;  // false: missing, not executable, or refused to start
    int exit_code = -1;    // when it exited on its own
    QString standard_output;
    QString standard_error;
    QString error;  // why it did not run to its end; empty when it exited on its own

    bool ran_to_end() const { return started && error.isEmpty(); }
    bool operator==(const CapturedRun &) const = default;
};

// No time limit for run_captured: for commands that wait on the user, such as file dialogs.
inline constexpr std::chrono::milliseconds NO_TIME_LIMIT{-1};

// Runs the program from an argument vector, never through a shell, with its standard input
// closed, and keeps both outputs. A run past the time limit (unless it is NO_TIME_LIMIT) is killed,
// with any processes it started, and reported as timed out with whatever it printed dropped. Blocks
// the calling thread until then.
CapturedRun run_captured(const QString &program, const QStringList &arguments,
                         std::chrono::milliseconds time_limit);

}  // namespace dikto
