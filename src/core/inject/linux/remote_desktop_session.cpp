// SPDX-License-Identifier: MIT
#include "core/inject/linux/remote_desktop_session.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>

#include "core/platform/desktop_portal.h"

#include <utility>

namespace dikto {
namespace {

const QString REMOTE_DESKTOP_IFACE = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
constexpr uint KEYBOARD_DEVICE = 1;

QDBusMessage portal_call(const QString &method) {
    return QDBusMessage::createMethodCall(PORTAL_SERVICE, PORTAL_PATH, REMOTE_DESKTOP_IFACE,
                                          method);
}

int milliseconds(std::chrono::milliseconds duration) {
    return static_cast<int>(duration.count());
}

}  // namespace

RemoteDesktopSession::RemoteDesktopSession(const QDBusConnection &bus) : bus_(bus) {
    if (auto *application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, &RemoteDesktopSession::close);
    }
}

RemoteDesktopSession::~RemoteDesktopSession() {
    close();
}

std::optional<uint> RemoteDesktopSession::portal_version() {
    if (!bus_.isConnected()) {
        return std::nullopt;
    }
    const QDBusMessage reply =
        bus_.call(QDBusMessage::createMethodCall(PORTAL_SERVICE, PORTAL_PATH, DBUS_PROPERTIES_IFACE,
                                                 QStringLiteral("Get"))
                      << REMOTE_DESKTOP_IFACE << QStringLiteral("version"),
                  QDBus::Block, milliseconds(PORTAL_CALL_TIMEOUT));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("v")) {
        return std::nullopt;
    }
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    if (value.metaType() != QMetaType::fromType<uint>() || value.toUInt() == 0) {
        return std::nullopt;
    }
    return value.toUInt();
}

std::optional<QString> RemoteDesktopSession::open() {
    close();
    closed_by_desktop_ = false;
    if (!bus_.isConnected()) {
        return fail(QStringLiteral("no D-Bus session bus"));
    }
    const QDBusReply<QString> owner = bus_.interface()->serviceOwner(PORTAL_SERVICE);
    if (!owner.isValid()) {
        return fail(QStringLiteral("the desktop portal is not running"));
    }
    portal_owner_ = owner.value();

    const auto created = request(QStringLiteral("CreateSession"), {},
                                 {{QStringLiteral("session_handle_token"),
                                   QStringLiteral("dikto_keyboard%1").arg(++tokens_)}},
                                 PORTAL_REQUEST_TIMEOUT);
    if (!created) {
        return fail(QStringLiteral("the portal did not create a keyboard session"));
    }
    if (created->code != 0) {
        return fail(QStringLiteral("the desktop refused a keyboard session (response %1)")
                        .arg(created->code));
    }
    // The handle comes as a string from some portals and as an object path from others.
    const QVariant handle = created->results.value(QStringLiteral("session_handle"));
    const QString given = handle.canConvert<QDBusObjectPath>()
                              ? handle.value<QDBusObjectPath>().path()
                              : handle.toString();
    if (!given.startsWith(QLatin1Char('/'))) {
        return fail(QStringLiteral("the portal named no keyboard session"));
    }
    session_handle_ = given;
    bus_.connect(PORTAL_SERVICE, session_handle_, PORTAL_SESSION_IFACE, QStringLiteral("Closed"),
                 this, SLOT(onClosed(QDBusMessage)));

    const QVariant session = QVariant::fromValue(QDBusObjectPath(session_handle_));
    const auto selected = request(QStringLiteral("SelectDevices"), {session},
                                  {{QStringLiteral("types"), QVariant::fromValue(KEYBOARD_DEVICE)}},
                                  PORTAL_REQUEST_TIMEOUT);
    if (!selected || selected->code != 0) {
        return fail(QStringLiteral("the desktop offered no keyboard"));
    }
    const auto started =
        request(QStringLiteral("Start"), {session, QString()}, {}, PORTAL_START_TIMEOUT);
    if (!started) {
        return fail(QStringLiteral("the desktop did not answer the request for keyboard control"));
    }
    if (started->code != 0) {
        return fail(QStringLiteral("the desktop refused keyboard control (response %1)")
                        .arg(started->code));
    }
    const QVariant devices = started->results.value(QStringLiteral("devices"));
    if (devices.isValid() && (devices.toUInt() & KEYBOARD_DEVICE) == 0) {
        return fail(QStringLiteral("the desktop granted no keyboard"));
    }
    if (!is_open()) {  // closed while it was being started
        return fail(QStringLiteral("the desktop closed the keyboard session"));
    }
    return std::nullopt;
}

bool RemoteDesktopSession::press_keysym(int keysym, bool pressed) {
    if (!is_open()) {
        return false;
    }
    QDBusMessage call = portal_call(QStringLiteral("NotifyKeyboardKeysym"));
    call << QVariant::fromValue(QDBusObjectPath(session_handle_)) << QVariantMap{} << keysym
         << uint(pressed ? 1 : 0);
    return bus_.call(call, QDBus::Block, milliseconds(PORTAL_CALL_TIMEOUT)).type() ==
           QDBusMessage::ReplyMessage;
}

void RemoteDesktopSession::close() {
    if (!session_handle_.isEmpty()) {
        bus_.disconnect(PORTAL_SERVICE, session_handle_, PORTAL_SESSION_IFACE,
                        QStringLiteral("Closed"), this, SLOT(onClosed(QDBusMessage)));
        bus_.send(QDBusMessage::createMethodCall(PORTAL_SERVICE, session_handle_,
                                                 PORTAL_SESSION_IFACE, QStringLiteral("Close")));
        session_handle_.clear();
    }
}

std::optional<RemoteDesktopSession::Answer> RemoteDesktopSession::request(
    const QString &method, QList<QVariant> arguments, QVariantMap options,
    std::chrono::milliseconds timeout) {
    const QString token = QStringLiteral("dikto_rd%1").arg(++tokens_);
    // Listening starts before the call, at the path the portal's documented rule gives, so an
    // answer that comes at once is not missed.
    awaited_request_ = portal_request_path(bus_.baseService(), token);
    answer_.reset();
    bus_.connect(PORTAL_SERVICE, awaited_request_, PORTAL_REQUEST_IFACE, QStringLiteral("Response"),
                 this, SLOT(onResponse(QDBusMessage)));
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    QDBusMessage call = portal_call(method);
    call.setArguments(arguments);
    const QDBusMessage reply = bus_.call(call, QDBus::Block, milliseconds(PORTAL_CALL_TIMEOUT));
    if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("o")) {
        // Portals older than the path rule name their own request object.
        const QString named = reply.arguments().constFirst().value<QDBusObjectPath>().path();
        if (named != awaited_request_) {
            bus_.disconnect(PORTAL_SERVICE, awaited_request_, PORTAL_REQUEST_IFACE,
                            QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
            awaited_request_ = named;
            bus_.connect(PORTAL_SERVICE, awaited_request_, PORTAL_REQUEST_IFACE,
                         QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
        }
        if (!answer_) {
            QEventLoop loop;
            connect(this, &RemoteDesktopSession::answered, &loop, &QEventLoop::quit);
            QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    bus_.disconnect(PORTAL_SERVICE, awaited_request_, PORTAL_REQUEST_IFACE,
                    QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
    awaited_request_.clear();
    return std::exchange(answer_, std::nullopt);
}

std::optional<QString> RemoteDesktopSession::fail(const QString &reason) {
    close();
    return reason;
}

void RemoteDesktopSession::onResponse(const QDBusMessage &message) {
    if (!from_portal(message) || awaited_request_.isEmpty() || message.path() != awaited_request_ ||
        answer_) {
        return;
    }
    Answer answer;  // a malformed answer counts as an error
    if (message.signature() == QLatin1String("ua{sv}")) {
        answer = {message.arguments().at(0).toUInt(),
                  qdbus_cast<QVariantMap>(message.arguments().at(1))};
    }
    answer_ = answer;
    emit answered();
}

void RemoteDesktopSession::onClosed(const QDBusMessage &message) {
    if (!from_portal(message) || session_handle_.isEmpty() || message.path() != session_handle_) {
        return;
    }
    bus_.disconnect(PORTAL_SERVICE, session_handle_, PORTAL_SESSION_IFACE, QStringLiteral("Closed"),
                    this, SLOT(onClosed(QDBusMessage)));
    session_handle_.clear();
    closed_by_desktop_ = true;
}

bool RemoteDesktopSession::from_portal(const QDBusMessage &message) const {
    return !portal_owner_.isEmpty() && message.service() == portal_owner_;
}

}  // namespace dikto
