// SPDX-License-Identifier: MIT
#include "tests/core/hotkeys/fake_shortcuts_portal.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QUuid>

#include "core/hotkeys/linux/portal_hotkey_backend.h"
#include "core/hotkeys/linux/portal_shortcuts.h"

namespace dikto::testing {
namespace {

QString sender_part(QString unique_name) {
    return unique_name.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
}

QString request_path(const QDBusMessage &call, const QString &token) {
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
        .arg(sender_part(call.service()), token);
}

QString session_handle(const QDBusMessage &call) {
    return QStringLiteral("/org/freedesktop/portal/desktop/session/%1/dikto_hotkeys")
        .arg(sender_part(call.service()));
}

}  // namespace

QVariant bound_shortcuts(const QStringList &ids) {
    PortalShortcuts shortcuts;
    for (const QString &id : ids) {
        shortcuts.append({id, {{QStringLiteral("description"), id}}});
    }
    return QVariant::fromValue(shortcuts);
}

FakeShortcutsPortal::FakeShortcutsPortal(const QString &bus_address, PortalScript script)
    : script_(std::move(script)),
      connection_name_(QUuid::createUuid().toString()),
      connection_(QDBusConnection::connectToBus(bus_address, connection_name_)) {
    register_portal_shortcut_types();
    registered_ = connection_.registerVirtualObject(PORTAL_PATH, this, QDBusConnection::SubPath) &&
                  connection_.registerService(PORTAL_SERVICE);
    thread_.start();
    moveToThread(&thread_);
}

FakeShortcutsPortal::~FakeShortcutsPortal() {
    connection_.unregisterObject(PORTAL_PATH, QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(connection_name_);
    thread_.quit();
    thread_.wait();
}

QString FakeShortcutsPortal::introspect(const QString &path) const {
    if (path != PORTAL_PATH) {
        return {};
    }
    const QString iface = script_.offers_global_shortcuts
                              ? PORTAL_IFACE
                              : QStringLiteral("org.freedesktop.portal.Settings");
    return QStringLiteral(
               "<interface name=\"%1\"><property name=\"version\" type=\"u\" "
               "access=\"read\"/><method name=\"CreateSession\"><arg type=\"a{sv}\" "
               "direction=\"in\"/><arg type=\"o\" direction=\"out\"/></method>"
               "</interface>")
        .arg(iface);
}

bool FakeShortcutsPortal::handleMessage(const QDBusMessage &message,
                                        const QDBusConnection &connection) {
    const QString member = message.member();
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
        member == QLatin1String("Get")) {
        if (!script_.offers_global_shortcuts || !script_.version.isValid()) {
            connection.send(message.createErrorReply(
                QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), "no such property"));
        } else {
            connection.send(
                message.createReply(QVariant::fromValue(QDBusVariant(script_.version))));
        }
        return true;
    }
    if (member == QLatin1String("CreateSession")) {
        {
            std::lock_guard lock(mutex_);
            create_session_options_ = qdbus_cast<QVariantMap>(message.arguments().value(0));
        }
        if (!script_.create_session_error.isEmpty()) {
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                         script_.create_session_error));
        } else if (script_.create_session_answers_text) {
            connection.send(message.createReply(QStringLiteral("not a path")));
        } else {
            const QString request = request_path(message, QStringLiteral("dikto_req"));
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
            if (script_.create_response_silent) {
                return true;
            }
            QDBusMessage response = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            response.setArguments(script_.create_response.value_or(QList<QVariant>{
                QVariant::fromValue(0u),
                QVariant::fromValue(
                    QVariantMap{{QStringLiteral("session_handle"), session_handle(message)}})}));
            connection.send(response);
        }
        return true;
    }
    if (member == QLatin1String("BindShortcuts")) {
        answer_bind(message, connection);
        return true;
    }
    if (member == QLatin1String("Close")) {
        std::lock_guard lock(mutex_);
        closed_sessions_.append(message.path());
        return true;
    }
    return false;
}

void FakeShortcutsPortal::answer_bind(const QDBusMessage &message,
                                      const QDBusConnection &connection) {
    {
        std::lock_guard lock(mutex_);
        bind_arguments_ = message.arguments();
    }
    if (!script_.bind_error.isEmpty()) {
        connection.send(message.createErrorReply(
            QStringLiteral("org.freedesktop.DBus.Error.Failed"), script_.bind_error));
        return;
    }
    const QString request = request_path(message, QStringLiteral("dikto_bind"));
    connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    if (script_.bind_response) {
        QDBusMessage response = QDBusMessage::createSignal(
            request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        response.setArguments(*script_.bind_response);
        connection.send(response);
    }
}

void FakeShortcutsPortal::send_shortcut_signal(const QString &name, const QString &session_handle,
                                               const QString &shortcut_id,
                                               std::optional<QDBusConnection> from) {
    QDBusMessage signal = QDBusMessage::createSignal(PORTAL_PATH, PORTAL_IFACE, name);
    signal << QVariant::fromValue(QDBusObjectPath(session_handle)) << shortcut_id << quint64(1234)
           << QVariantMap();
    (from ? *from : connection_).send(signal);
}

QVariantMap FakeShortcutsPortal::create_session_options() {
    std::lock_guard lock(mutex_);
    return create_session_options_;
}

QList<QVariant> FakeShortcutsPortal::bind_arguments() {
    std::lock_guard lock(mutex_);
    return bind_arguments_;
}

QStringList FakeShortcutsPortal::closed_sessions() {
    std::lock_guard lock(mutex_);
    return closed_sessions_;
}

}  // namespace dikto::testing
