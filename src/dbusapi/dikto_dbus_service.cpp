#include "dbusapi/dikto_dbus_service.h"

#include <QMetaObject>

#include "core/state/app_controller.h"
#include "core/version.h"
#include "dbusapi/dikto_dbus_object.h"

namespace dikto {

DiktoDBusService::DiktoDBusService(AppController *controller, QObject *actions,
                                   std::function<void()> show_settings, QObject *parent)
    : QObject(parent),
      controller_(controller),
      actions_(actions != nullptr ? actions : controller),
      show_settings_(std::move(show_settings)) {
    connect(controller_, &AppController::stateChanged, this, &DiktoDBusService::StateChanged);
}

QString DiktoDBusService::State() const {
    return controller_->state();
}

void DiktoDBusService::Toggle() {
    invoke("toggle");
}

void DiktoDBusService::StartListening() {
    invoke("startListening");
}

void DiktoDBusService::StartListening(const QString &) {
    invoke("startListening");
}

void DiktoDBusService::StopListening() {
    invoke("stopListening");
}

void DiktoDBusService::ShowSettings() {
    if (show_settings_) {
        show_settings_();
    }
}

void DiktoDBusService::invoke(const char *slot) {
    if (actions_) {
        QMetaObject::invokeMethod(actions_, slot, Qt::DirectConnection);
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
