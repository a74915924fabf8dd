#include "dbusapi/dikto_dbus_service.h"

#include "core/state/app_controller.h"
#include "core/version.h"
#include "dbusapi/dikto_dbus_object.h"

namespace dikto {

DiktoDBusService::DiktoDBusService(AppController *controller, DictationActions actions,
                                   std::function<void()> show_settings, QObject *parent)
    : QObject(parent),
      controller_(controller),
      actions_(actions.toggle ? std::move(actions) : DictationActions::of(controller)),
      show_settings_(std::move(show_settings)) {
    connect(controller_, &AppController::stateChanged, this, &DiktoDBusService::StateChanged);
}

QString DiktoDBusService::State() const {
    return controller_->state();
}

void DiktoDBusService::report_failure(const QString &message, const QString &hint) {
    if (in_call_ && call_failure_.isEmpty()) {
        call_failure_ = hint.isEmpty() ? message : message + QLatin1Char('\n') + hint;
    }
}

void DiktoDBusService::run_call(const std::function<void()> &action) {
    call_failure_.clear();
    in_call_ = true;
    action();
    in_call_ = false;
}

void DiktoDBusService::Toggle() {
    run_call(actions_.toggle);
}

void DiktoDBusService::StartListening() {
    run_call(actions_.start_listening);
}

void DiktoDBusService::StartListening(const QString &) {
    run_call(actions_.start_listening);
}

void DiktoDBusService::StopListening() {
    actions_.stop_listening();
}

void DiktoDBusService::Cancel() {
    actions_.cancel();
}

void DiktoDBusService::ShowSettings() {
    if (show_settings_) {
        show_settings_();
    }
}

DBusStatus register_dbus(DiktoDBusService *service, QDBusConnection connection) {
    if (!connection.isConnected()) {
        return {false, QStringLiteral("session bus unavailable")};
    }
    const QString name = QString::fromLatin1(APP_ID);
    if (!connection.registerService(name)) {
        return {false,
                QStringLiteral("could not claim se.brightquill.dikto (name already taken?)")};
    }
    auto *object = new DiktoDBusObject(service, connection);
    if (!connection.registerVirtualObject(QString::fromLatin1(OBJECT_PATH), object,
                                          QDBusConnection::SingleNode)) {
        delete object;
        connection.unregisterService(name);
        return {false, QStringLiteral("could not export object at /se/brightquill/dikto")};
    }
    return {true, QStringLiteral("se.brightquill.dikto registered on the session bus")};
}

}  // namespace dikto
