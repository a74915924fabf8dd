#include "core/platform/command_runner.h"

#include <QProcess>
#include <QStandardPaths>

namespace dikto {

bool ProcessCommandRunner::run(const QString &program, const QStringList &arguments) {
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        return false;
    }
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(executable, arguments);
    if (!process.waitForStarted(static_cast<int>(timeout_.count()))) {
        return false;
    }
    if (!process.waitForFinished(static_cast<int>(timeout_.count()))) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

std::shared_ptr<CommandRunner> default_command_runner() {
    return std::make_shared<ProcessCommandRunner>();
}

bool is_on_path(const QString &program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

}  // namespace dikto
