#include "app/dikto_shell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSystemTrayIcon>

#include <stdexcept>

#include "app/share_dir.h"
#include "core/log/log.h"
#include "core/log/setup_logging.h"
#include "core/mictest/mic_tester.h"
#include "core/state/app_controller.h"
#include "core/version.h"

namespace dikto::app {

DiktoShell::DiktoShell(QApplication &application) : application_(application) {
    controller_ = new AppController(&application_);
    engine_ = new QQmlApplicationEngine(&application_);
    mic_tester_ = new MicTester(nullptr, &application_);

    QQmlContext *context = engine_->rootContext();
    context->setContextProperty(QStringLiteral("appController"), controller_);
    context->setContextProperty(QStringLiteral("micTester"), mic_tester_);
    context->setContextProperty(QStringLiteral("appVersion"), QString::fromLatin1(VERSION));
    context->setContextProperty(QStringLiteral("appLogPath"),
                                QString::fromStdString(log::log_file_path().string()));

    load_window();

    // With a tray, closing the window leaves the application running in it.
    QApplication::setQuitOnLastWindowClosed(tray_.isNull());

    connect(&application_, &QCoreApplication::aboutToQuit, this, &DiktoShell::shutdown);
}

DiktoShell::~DiktoShell() {
    shutdown();
}

void DiktoShell::load_window() {
    const QString path = main_qml_path();
    engine_->load(QUrl::fromLocalFile(path));
    if (engine_->rootObjects().isEmpty()) {
        throw std::runtime_error(QStringLiteral("failed to load %1").arg(path).toStdString());
    }
}

QQuickWindow *DiktoShell::window() const {
    if (shutdown_started_ || engine_ == nullptr || engine_->rootObjects().isEmpty()) {
        return nullptr;
    }
    return qobject_cast<QQuickWindow *>(engine_->rootObjects().constFirst());
}

bool DiktoShell::window_is_active() const {
    const QQuickWindow *main_window = window();
    return main_window != nullptr && main_window->isActive();
}

void DiktoShell::focusWindow() {
    QQuickWindow *main_window = window();
    if (main_window == nullptr) {
        return;
    }
    if (main_window->visibility() == QWindow::Minimized) {
        main_window->showNormal();
    } else {
        main_window->show();
    }
    main_window->raise();
    main_window->requestActivate();
}

void DiktoShell::handleVerb(const QString &verb) {
    if (verb == QLatin1String("focus") || verb == QLatin1String("settings")) {
        focusWindow();
    } else if (verb == QLatin1String("toggle")) {
        controller_->toggle();
    } else if (verb == QLatin1String("start")) {
        controller_->startListening();
    } else if (verb == QLatin1String("stop")) {
        controller_->stopListening();
    } else {
        return;
    }
    log::logger("dikto").info(QStringLiteral("verb received: %1").arg(verb));
}

void DiktoShell::notify(const QString &title, const QString &body) {
    if (window_is_active() || tray_.isNull()) {
        return;
    }
    tray_->showMessage(title, body);
}

void DiktoShell::shutdown() {
    if (shutdown_started_) {
        return;
    }
    shutdown_started_ = true;
    destroy_qml();
    // A microphone test left running in a closed window would hold the device until exit.
    mic_tester_->stop();
}

void DiktoShell::destroy_qml() {
    if (engine_ == nullptr) {
        return;
    }
    for (QObject *root : engine_->rootObjects()) {
        if (auto *root_window = qobject_cast<QWindow *>(root)) {
            root_window->hide();
            root_window->close();
        }
        root->deleteLater();
    }
    engine_->clearSingletons();
    engine_->clearComponentCache();
    engine_->deleteLater();
    engine_ = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace dikto::app
