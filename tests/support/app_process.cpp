#include "tests/support/app_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace dikto::testing {

QString dikto_executable() {
    return qEnvironmentVariable("DIKTO_EXECUTABLE");
}

QProcessEnvironment child_environment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("DISPLAY"))) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/dikto-test-bus"));
    return environment;
}

CommandResult run_program(const QString &program, const QStringList &arguments,
                          std::chrono::milliseconds timeout,
                          const QProcessEnvironment &environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    CommandResult result;
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standard_output = QString::fromUtf8(process.readAllStandardOutput());
    result.standard_error = QString::fromUtf8(process.readAllStandardError());
    return result;
}

CommandResult run_dikto(const QStringList &arguments, std::chrono::milliseconds timeout,
                        const QProcessEnvironment &environment) {
    return run_program(dikto_executable(), arguments, timeout, environment);
}

bool wait_until(const std::function<bool()> &condition, std::chrono::milliseconds timeout,
                std::chrono::milliseconds interval) {
    QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(static_cast<unsigned long>(interval.count()));
    }
    return true;
}

QString read_text_file(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace dikto::testing
