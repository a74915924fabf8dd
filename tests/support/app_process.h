#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace dikto::testing {

// The dikto executable built with the tests.
QString dikto_executable();

// Environment for a child dikto: the current one (including a TempHome's variables), offscreen
// unless a display is set, and no session bus so verbs take the socket.
QProcessEnvironment child_environment();

struct CommandResult {
    int exit_code = -1;
    QString standard_output;
    QString standard_error;
};

// Runs the program with the arguments to completion (at most the timeout); exit code -1 when it
// crashed or ran out of time.
CommandResult run_program(const QString &program, const QStringList &arguments,
                          std::chrono::milliseconds timeout,
                          const QProcessEnvironment &environment);

// Runs dikto with the arguments to completion (at most the timeout).
CommandResult run_dikto(const QStringList &arguments,
                        std::chrono::milliseconds timeout = std::chrono::seconds(20),
                        const QProcessEnvironment &environment = child_environment());

// Polls the condition, spinning the event loop, until it holds or the timeout passes. A benchmark
// that times the moment the condition starts to hold polls at a shorter interval.
bool wait_until(const std::function<bool()> &condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(10),
                std::chrono::milliseconds interval = std::chrono::milliseconds(10));

// The whole text of a file, empty when it cannot be read.
QString read_text_file(const QString &path);

}  // namespace dikto::testing
