#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QApplication;
class QQmlApplicationEngine;
class QQuickWindow;
class QSystemTrayIcon;

namespace dikto {
class AppController;
class MicTester;
}  // namespace dikto

namespace dikto::app {

// The composition root: creates every service on the GUI thread, publishes them to the QML
// window, loads the window and tears it all down again in a fixed order.
class DiktoShell : public QObject {
    Q_OBJECT

public:
    // Throws std::runtime_error("failed to load <path>") when the main window yields no root.
    explicit DiktoShell(QApplication &application);
    ~DiktoShell() override;

    // The main window; null once shutdown started or when the QML has no window as first root.
    QQuickWindow *window() const;
    AppController *controller() const { return controller_; }
    MicTester *mic_tester() const { return mic_tester_; }

    // Shows a desktop notification unless the main window is active; silent without a tray.
    void notify(const QString &title, const QString &body);

public slots:
    void focusWindow();
    void handleVerb(const QString &verb);
    // Idempotent; runs while the application object is still fully alive.
    void shutdown();

private:
    bool window_is_active() const;
    void load_window();
    void destroy_qml();

    QApplication &application_;
    AppController *controller_ = nullptr;
    QQmlApplicationEngine *engine_ = nullptr;
    MicTester *mic_tester_ = nullptr;
    QPointer<QSystemTrayIcon> tray_;  // none until the tray icon is wired
    bool shutdown_started_ = false;
};

}  // namespace dikto::app
