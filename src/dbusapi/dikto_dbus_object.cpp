#include "dbusapi/dikto_dbus_object.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>

#include "core/version.h"
#include "dbusapi/dikto_dbus_service.h"

namespace dikto {
namespace {

const QString PROPERTIES_INTERFACE = QStringLiteral("org.freedesktop.DBus.Properties");
const QString STATE_PROPERTY = QStringLiteral("State");
const QStringList OWN_METHODS{QStringLiteral("Toggle"), QStringLiteral("StartListening"),
                              QStringLiteral("StopListening"), QStringLiteral("Cancel"),
                              QStringLiteral("ShowSettings")};

const char *INTERFACE_XML = R"(  <interface name="se.brightquill.dikto">
    <method name="Toggle"/>
    <method name="StartListening">
      <arg name="mode" type="s" direction="in"/>
    </method>
    <method name="StopListening"/>
    <method name="Cancel"/>
    <method name="ShowSettings"/>
    <property name="State" type="s" access="read"/>
    <signal name="StateChanged">
      <arg name="state" type="s"/>
    </signal>
  </interface>
)";

QString interface_name() {
    return QString::fromLatin1(APP_ID);
}

// The interface a message names, where an empty one stands for ours.
bool names_our_interface(const QString &interface) {
    return interface.isEmpty() || interface == interface_name();
}

}  // namespace

DiktoDBusObject::DiktoDBusObject(DiktoDBusService *service, QDBusConnection connection)
    : QDBusVirtualObject(service), service_(service), connection_(std::move(connection)) {
    connect(service_, &DiktoDBusService::StateChanged, this, &DiktoDBusObject::send_state_changed);
}

QString DiktoDBusObject::introspect(const QString &) const {
    return QString::fromLatin1(INTERFACE_XML);
}

bool DiktoDBusObject::handleMessage(const QDBusMessage &message,
                                    const QDBusConnection &connection) {
    if (message.type() != QDBusMessage::MethodCallMessage) {
        return false;
    }
    const QString interface = message.interface();
    QDBusMessage reply;
    if (interface == PROPERTIES_INTERFACE) {
        reply = answer_properties(message);
    } else if (interface == interface_name() ||
               (interface.isEmpty() && OWN_METHODS.contains(message.member()))) {
        reply = answer_method(message);
    } else if (interface.isEmpty() ||
               interface.startsWith(QStringLiteral("org.freedesktop.DBus."))) {
        // Introspectable and Peer are Qt's own; its introspection adds our introspect() text.
        return false;
    } else {
        reply = message.createErrorReply(
            QDBusError::UnknownInterface,
            QStringLiteral("no interface %1 at this object").arg(interface));
    }
    connection.send(reply);
    return true;
}

QDBusMessage DiktoDBusObject::answer_method(const QDBusMessage &message) {
    const QString member = message.member();
    const QString signature = message.signature();
    const bool no_arguments = signature.isEmpty();
    if (member == QLatin1String("Toggle") && no_arguments) {
        service_->Toggle();
        return answer_start(message);
    } else if (member == QLatin1String("StartListening") && no_arguments) {
        service_->StartListening();
        return answer_start(message);
    } else if (member == QLatin1String("StartListening") && signature == QLatin1String("s")) {
        service_->StartListening(message.arguments().at(0).toString());
        return answer_start(message);
    } else if (member == QLatin1String("StopListening") && no_arguments) {
        service_->StopListening();
    } else if (member == QLatin1String("Cancel") && no_arguments) {
        service_->Cancel();
    } else if (member == QLatin1String("ShowSettings") && no_arguments) {
        service_->ShowSettings();
    } else {
        return message.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("no method %1 with signature \"%2\"").arg(member, signature));
    }
    return message.createReply();
}

QDBusMessage DiktoDBusObject::answer_start(const QDBusMessage &message) const {
    const QString failure = service_->call_failure();
    return failure.isEmpty()
               ? message.createReply()
               : message.createErrorReply(QString::fromLatin1(CANNOT_START_ERROR), failure);
}

QDBusMessage DiktoDBusObject::answer_properties(const QDBusMessage &message) {
    const QList<QVariant> arguments = message.arguments();
    const QString member = message.member();
    const QString signature = message.signature();
    const QString interface = arguments.isEmpty() ? QString() : arguments.at(0).toString();
    if (member == QLatin1String("GetAll") && signature == QLatin1String("s")) {
        if (!names_our_interface(interface)) {
            return message.createErrorReply(QDBusError::UnknownInterface,
                                            QStringLiteral("no interface %1").arg(interface));
        }
        return message.createReply(
            QVariant::fromValue(QVariantMap{{STATE_PROPERTY, service_->State()}}));
    }
    const bool get = member == QLatin1String("Get") && signature == QLatin1String("ss");
    const bool set = member == QLatin1String("Set") && signature == QLatin1String("ssv");
    if (!get && !set) {
        return message.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("no method %1 with signature \"%2\"").arg(member, signature));
    }
    const QString property = arguments.at(1).toString();
    if (!names_our_interface(interface) || property != STATE_PROPERTY) {
        return message.createErrorReply(
            QDBusError::UnknownProperty,
            QStringLiteral("no property %1 in interface %2").arg(property, interface));
    }
    if (set) {
        return message.createErrorReply(QDBusError::PropertyReadOnly,
                                        QStringLiteral("property State is read-only"));
    }
    return message.createReply(QVariant::fromValue(QDBusVariant(service_->State())));
}

void DiktoDBusObject::send_state_changed(const QString &state) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(OBJECT_PATH), interface_name(), QStringLiteral("StateChanged"));
    signal << state;
    connection_.send(signal);
}

}  // namespace dikto
