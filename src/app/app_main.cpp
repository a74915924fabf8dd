#include "app/app_main.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QQuickStyle>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/dikto_shell.h"
#include "app/quit_on_signal.h"
#include "core/autostart/autostart_entry.h"
#include "core/ipc/single_instance.h"
#include "core/log/fd_count.h"
#include "core/log/log.h"
#include "core/log/setup_logging.h"
#include "core/version.h"

namespace dikto::app {
namespace {

// The marker shown in the start-up line when there is no log file.
const char *NO_LOG_FILE_MARKER = "-";

void configure_application(QApplication &application) {
    QApplication::setApplicationName(QStringLiteral("dikto"));
    QApplication::setApplicationDisplayName(QStringLiteral("Dikto"));
    QApplication::setApplicationVersion(QString::fromLatin1(VERSION));
    QApplication::setOrganizationDomain(QString::fromLatin1(ORGANISATION_DOMAIN));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(APP_ID));
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() + 1);
    QApplication::setFont(font);

    auto *fd_tick = new QTimer(&application);
    fd_tick->setInterval(log::FD_TICK_INTERVAL_MS);
    QObject::connect(fd_tick, &QTimer::timeout, [] { log::log_fd_count(); });
    fd_tick->start();
}

// Said on standard error and, where there is a screen to show it on, in a dialog: a start from
// the desktop's menu has no terminal.
void report_start_failure(const QString &problem) {
    const QString text = QStringLiteral("Dikto cannot start: %1").arg(problem);
    log::logger("dikto").error(text);
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QMessageBox::critical(nullptr, QStringLiteral("Dikto"), text);
    }
}

}  // namespace

int run_application(int argc, char **argv) {
    const auto log_path = log::setup_logging();
    auto &root_logger = log::logger("dikto");
    root_logger.info(
        QStringLiteral("Dikto %1 starting (log: %2)")
            .arg(QString::fromLatin1(VERSION), log_path ? QString::fromStdString(log_path->string())
                                                        : QString::fromLatin1(NO_LOG_FILE_MARKER)));

    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE")) {
        QQuickStyle::setStyle(QStringLiteral("Fusion"));
    }

    auto application = std::make_unique<QApplication>(argc, argv);
    configure_application(*application);

    auto guard = std::make_unique<SingleInstance>();
    if (!guard->acquire()) {
        if (!guard->start_problem().isEmpty()) {
            report_start_failure(guard->start_problem());
            return 1;
        }
        guard->send(QStringLiteral("focus"));
        return 0;
    }

    std::unique_ptr<DiktoShell> shell;
    try {
        shell = std::make_unique<DiktoShell>(*application);
    } catch (const std::exception &error) {
        root_logger.error(
            QStringLiteral("startup failed: %1").arg(QString::fromUtf8(error.what())));
        return 1;
    }

    if (QCoreApplication::arguments().contains(QString::fromLatin1(autostart::HIDDEN_OPTION))) {
        shell->hideToTray();
    }

    QObject::connect(guard.get(), &SingleInstance::verbReceived, shell.get(),
                     &DiktoShell::handleVerb);
    QObject::connect(application.get(), &QCoreApplication::aboutToQuit, guard.get(),
                     &SingleInstance::release);

    quit_on_termination_signals(application.get());
    const int status = QApplication::exec();
    shell->shutdown();
    shell.reset();
    guard.reset();
    application.reset();
    // Worker and load threads are never waited for and may still be decoding or loading. Ending
    // without static destructors keeps them from running into libraries' global state (ggml's
    // backend registry, whisper.cpp's tables) while it is torn down under them.
    std::fflush(nullptr);
    std::quick_exit(status);
}

}  // namespace dikto::app
