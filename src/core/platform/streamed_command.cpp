// SPDX-License-Identifier: MIT
#include "core/platform/streamed_command.h"

#include <QProcess>

namespace dikto {
namespace {

// How often a running command is checked for a stop request.
constexpr int POLL_MS = 50;

void keep_tail(QByteArray &kept, const QByteArray &more) {
    kept += more;
    if (kept.size() > STANDARD_ERROR_TAIL_BYTES) {
        kept = kept.right(STANDARD_ERROR_TAIL_BYTES);
    }
}

}  // namespace

StreamedRun run_streamed(const QString &executable, const QStringList &arguments,
                         qsizetype output_limit, const CommandStop &stop) {
    StreamedRun run;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(executable, arguments);
    if (!process.waitForStarted(-1)) {
        return run;
    }
    const auto end_with = [&process, &run](StreamedEnd end) {
        process.kill();
        process.waitForFinished(-1);
        run.end = end;
        return run;
    };
    while (!process.waitForFinished(POLL_MS)) {
        if (process.state() == QProcess::NotRunning) {
            break;
        }
        run.standard_output += process.readAllStandardOutput();
        keep_tail(run.standard_error, process.readAllStandardError());
        if (stop.requested()) {
            return end_with(StreamedEnd::stopped);
        }
        if (run.standard_output.size() > output_limit) {
            return end_with(StreamedEnd::output_limit);
        }
    }
    run.standard_output += process.readAllStandardOutput();
    keep_tail(run.standard_error, process.readAllStandardError());
    if (run.standard_output.size() > output_limit) {
        run.end = StreamedEnd::output_limit;
        return run;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        run.end = stop.requested() ? StreamedEnd::stopped : StreamedEnd::crashed;
        return run;
    }
    run.end = StreamedEnd::exited;
    run.exit_code = process.exitCode();
    return run;
}

}  // namespace dikto
