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

// Absent when the bus cannot carry the verb, so that the socket is tried.
std::optional<VerbDelivery> deliver_over_dbus(const QString &verb) {
    if (current_platform() == PlatformKind::Windows) {
        return std::nullopt;  // no session bus there: the socket alone carries the verb
    }
    const QString method = dbus_method_for(verb);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (method.isEmpty() || !bus.isConnected()) {
        return std::nullopt;
    }
    const QString service = QString::fromLatin1(APP_ID);
    QDBusInterface client(service, QString::fromLatin1(dikto::OBJECT_PATH), service, bus);
    if (!client.isValid()) {
        return std::nullopt;
    }
    const QDBusMessage reply = client.call(method);
    if (reply.type() != QDBusMessage::ErrorMessage) {
        return VerbDelivery{true, {}};
    }
    if (reply.errorName() == QLatin1String(CANNOT_START_ERROR)) {
        return VerbDelivery{true, reply.errorMessage()};
    }
    return std::nullopt;
}

}  // namespace

VerbDelivery deliver_verb(const QString &verb, const std::optional<QString> &socket_name) {
    if (auto over_bus = deliver_over_dbus(verb)) {
        return *over_bus;
    }
    SingleInstance channel(socket_name.value_or(SingleInstance::default_socket_name()));
    return {channel.send(verb), {}};
}

}  // namespace dikto::cli
