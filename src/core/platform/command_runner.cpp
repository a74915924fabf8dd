#include "core/platform/command_runner.h"

#include <QProcess>
#include <QStandardPaths>

namespace dikto {

CommandOutcome ProcessCommandRunner::run(const QString &program, const QStringList &arguments,
                                         std::chrono::milliseconds time_limit) {
    return run_process(program, arguments, time_limit, nullptr);
}

std::optional<QByteArray> ProcessCommandRunner::output_of(const QString &program,
                                                          const QStringList &arguments,
                                                          std::chrono::milliseconds time_limit) {
    QByteArray output;
    if (run_process(program, arguments, time_limit, &output) != CommandOutcome::succeeded) {
        return std::nullopt;
    }
    return output;
}

CommandOutcome ProcessCommandRunner::run_process(const QString &program,
                                                 const QStringList &arguments,
                                                 std::chrono::milliseconds time_limit,
                                                 QByteArray *output) {
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        return CommandOutcome::failed;
    }
    QProcess process;
    if (output == nullptr) {
        process.setStandardOutputFile(QProcess::nullDevice());
    }
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(executable, arguments);
    if (!process.waitForStarted(static_cast<int>(time_limit.count()))) {
        return CommandOutcome::failed;
    }
    if (!process.waitForFinished(static_cast<int>(time_limit.count()))) {
        process.kill();
        process.waitForFinished();
        return CommandOutcome::timed_out;
    }
    if (output != nullptr) {
        *output = process.readAllStandardOutput();
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
               ? CommandOutcome::succeeded
               : CommandOutcome::failed;
}

std::shared_ptr<CommandRunner> default_command_runner() {
    return std::make_shared<ProcessCommandRunner>();
}

bool is_on_path(const QString &program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

}  // namespace dikto
