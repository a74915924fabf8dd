// SPDX-License-Identifier: MIT
#include "core/platform/captured_command.h"

#include <QProcess>
#include <QStandardPaths>

#ifndef _WIN32
#include <csignal>

#include <unistd.h>
#endif

namespace dikto {

CapturedRun run_captured(const QString &program, const QStringList &arguments,
                         std::chrono::milliseconds time_limit) {
    CapturedRun run;
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        run.error = QStringLiteral("%1 was not found on the search path").arg(program);
        return run;
    }
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
#ifndef _WIN32
    // A group of its own, so that a hung command is killed together with the children it started.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    process.start(executable, arguments);
    const int limit_ms = static_cast<int>(time_limit.count());
    if (!process.waitForStarted(limit_ms)) {
        run.error = process.errorString();
        return run;
    }
    run.started = true;
    if (!process.waitForFinished(limit_ms)) {
#ifndef _WIN32
        ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
#endif
        process.kill();
        process.waitForFinished();
        run.outcome = CommandOutcome::timed_out;
        run.error = QStringLiteral("timed out after %1 ms").arg(limit_ms);
        return run;
    }
    run.standard_output = QString::fromUtf8(process.readAllStandardOutput());
    run.standard_error = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit) {
        run.error = QStringLiteral("it crashed");
        return run;
    }
    run.exit_code = process.exitCode();
    run.outcome = run.exit_code == 0 ? CommandOutcome::succeeded : CommandOutcome::failed;
    return run;
}

}  // namespace dikto
