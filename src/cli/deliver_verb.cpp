#include "cli/deliver_verb.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>

#include "cli/command_line.h"
#include "core/ipc/single_instance.h"
#include "core/platform/platform_kind.h"
#include "core/version.h"

namespace dikto::cli {
namespace {

bool deliver_over_dbus(const QString &verb) {
    if (current_platform() == PlatformKind::Windows) {
        return false;  // no session bus there: the socket alone carries the verb
    }
    const QString method = dbus_method_for(verb);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (method.isEmpty() || !bus.isConnected()) {
        return false;
    }
    const QString service = QString::fromLatin1(APP_ID);
    QDBusInterface client(service, QString::fromLatin1(dikto::OBJECT_PATH), service, bus);
    if (!client.isValid()) {
        return false;
    }
    return client.call(method).type() != QDBusMessage::ErrorMessage;
}

}  // namespace

bool deliver_verb(const QString &verb, const std::optional<QString> &socket_name) {
    if (deliver_over_dbus(verb)) {
        return true;
    }
    SingleInstance channel(socket_name.value_or(SingleInstance::default_socket_name()));
    return channel.send(verb);
}

}  // namespace dikto::cli
