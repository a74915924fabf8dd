#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

#include "core/state/dictation_actions.h"

namespace dikto {

class AppController;

struct DBusStatus {
    bool available = false;
    QString detail;
    bool operator==(const DBusStatus &) const = default;
};

// The control interface on the session bus: toggle, start, stop and cancel dictation, show the
// window, and read or follow the dictation state. Calls run on the GUI thread like any other slot.
// The bus reaches it through DiktoDBusObject, which offers these members and nothing else.
class DiktoDBusService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString State READ State)

public:
    // Toggle, StartListening and StopListening go to `actions`; to the controller itself when
    // none are given.
    DiktoDBusService(AppController *controller, DictationActions actions = {},
                     std::function<void()> show_settings = {}, QObject *parent = nullptr);

    QString State() const;

    // What the dictation reports while a Toggle or StartListening call runs (a dictation that
    // failed to start, a refused request); the call hands it back to its caller.
    void report_failure(const QString &message, const QString &hint);
    // The reason the last Toggle or StartListening call could not start a dictation, with its
    // fix on a second line; empty when it did or when it stopped one.
    QString call_failure() const { return call_failure_; }

public slots:
    void Toggle();
    void StartListening();
    void StartListening(const QString &mode);
    void StopListening();
    void Cancel();
    void ShowSettings();

signals:
    void StateChanged(const QString &state);

private:
    void run_call(const std::function<void()> &action);

    AppController *const controller_;
    const DictationActions actions_;
    const std::function<void()> show_settings_;
    bool in_call_ = false;
    QString call_failure_;
};

// Claims the well-known name and puts the service's interface at the object path; never fails
// loudly.
DBusStatus register_dbus(DiktoDBusService *service,
                         QDBusConnection connection = QDBusConnection::sessionBus());

}  // namespace dikto
