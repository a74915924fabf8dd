// SPDX-License-Identifier: MIT
#include "core/hotkeys/linux/portal_hotkey_backend.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

#include <exception>

#include "core/hotkeys/linux/portal_shortcuts.h"
#include "core/log/log.h"
#include "core/platform/monotonic_clock.h"

namespace dikto {
namespace {

const QString SESSION_TOKEN = QStringLiteral("dikto_hotkeys");
const QString CREATE_REQUEST_TOKEN = QStringLiteral("dikto_req");
const QString BIND_REQUEST_TOKEN = QStringLiteral("dikto_bind");

log::Logger &portal_log() {
    return log::logger("dikto.hotkeys.portal");
}

BackendStatus unavailable_with_fallback(const QString &detail) {
    return BackendStatus::unavailable(detail, CLI_HINT);
}

}  // namespace

PortalHotkeyBackend::PortalHotkeyBackend(QString toggle_trigger, QString ptt_trigger,
                                         QObject *parent, const QDBusConnection &bus)
    : HotkeyBackend(parent),
      toggle_trigger_(std::move(toggle_trigger)),
      ptt_trigger_(std::move(ptt_trigger)),
      bus_(bus) {
    register_portal_shortcut_types();
    answer_deadline_.setSingleShot(true);
    connect(&answer_deadline_, &QTimer::timeout, this, [this] {
        const bool making_session = !create_request_.isEmpty();
        const auto limit = making_session ? session_answer_limit_ : bind_answer_limit_;
        const QString detail =
            making_session
                ? QStringLiteral("the desktop did not make the shortcut session within %1 s")
                : QStringLiteral("the desktop did not bind the shortcuts within %1 s");
        fail(unavailable_with_fallback(
            detail.arg(std::chrono::duration<double>(limit).count(), 0, 'g', 3)));
    });
}

PortalHotkeyBackend::~PortalHotkeyBackend() {
    stop();
}

QString PortalHotkeyBackend::session_handle_for(const QString &unique_name) {
    return portal_session_path(unique_name, SESSION_TOKEN);
}

BackendStatus PortalHotkeyBackend::probe() {
    BackendStatus result;
    try {
        if (!bus_.isConnected()) {
            result = BackendStatus::unavailable(
                QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "no D-Bus session bus")),
                QStringLiteral(
                    QT_TRANSLATE_NOOP("BackendStatus", "Run inside a desktop session.")));
        } else {
            const QDBusInterface portal(PORTAL_SERVICE, PORTAL_PATH, PORTAL_IFACE, bus_);
            uint version = 0;
            if (portal.isValid()) {
                const QDBusMessage reply = bus_.call(
                    QDBusMessage::createMethodCall(PORTAL_SERVICE, PORTAL_PATH,
                                                   DBUS_PROPERTIES_IFACE, QStringLiteral("Get"))
                    << PORTAL_IFACE << QStringLiteral("version"));
                if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == "v") {
                    const QVariant value =
                        reply.arguments().constFirst().value<QDBusVariant>().variant();
                    if (value.metaType() == QMetaType::fromType<uint>()) {
                        version = value.toUInt();
                    }
                }
            }
            result = version != 0
                         ? BackendStatus::ready(QStringLiteral("portal v%1").arg(version))
                         : BackendStatus::unavailable(
                               QStringLiteral(QT_TRANSLATE_NOOP(
                                   "BackendStatus", "GlobalShortcuts portal not provided")),
                               QStringLiteral("Plasma 6 or GNOME 48+ provide it; otherwise ") +
                                   CLI_HINT);
        }
    } catch (const std::exception &error) {
        result = unavailable_with_fallback(
            QStringLiteral("portal probe failed: %1").arg(QString::fromUtf8(error.what())));
    }
    set_status(result);
    return result;
}

bool PortalHotkeyBackend::start() {
    stop();
    if (!probe().usable()) {
        return false;
    }
    try {
        portal_owner_ = bus_.interface()->serviceOwner(PORTAL_SERVICE).value();
        session_handle_ = session_handle_for(bus_.baseService());
        if (!connect_signals() || !create_session()) {
            stop();
            return false;
        }
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        portal_log().warning(QStringLiteral("portal backend failed to start: %1").arg(text));
        set_status(unavailable_with_fallback(QStringLiteral("portal error: %1").arg(text)));
        stop();
        return false;
    }
    // The shortcuts are bound once the desktop has made the session (onCreateResponse); until
    // the binding is confirmed no shortcut can fire.
    awaiting_confirmation_ = true;
    set_status(BackendStatus::degraded(QStringLiteral(
        QT_TRANSLATE_NOOP("BackendStatus", "waiting for the desktop to make the session"))));
    answer_deadline_.start(session_answer_limit_);
    return true;
}

void PortalHotkeyBackend::fail(const BackendStatus &status) {
    const bool was_started = awaiting_confirmation_ || signals_connected_;
    set_status(status);
    stop();
    if (was_started) {
        portal_log().info(QStringLiteral("portal shortcuts failed: %1").arg(status.detail));
        emit failed();
    }
}

void PortalHotkeyBackend::onCreateResponse(const QDBusMessage &message) {
    if (!from_portal(message) || create_request_.isEmpty()) {
        return;
    }
    stop_listening(create_request_, SLOT(onCreateResponse(QDBusMessage)));
    const QList<QVariant> arguments = message.arguments();
    if (message.signature() != QLatin1String("ua{sv}")) {
        fail(unavailable_with_fallback(
            QStringLiteral("the portal answered CreateSession malformed (%1)")
                .arg(message.signature())));
        return;
    }
    if (const uint response = arguments.at(0).toUInt(); response != 0) {
        fail(unavailable_with_fallback(
            QStringLiteral("the desktop refused the portal session (response %1)").arg(response)));
        return;
    }
    // The handle comes as a string from some portals and as an object path from others.
    const QVariant handle =
        qdbus_cast<QVariantMap>(arguments.at(1)).value(QStringLiteral("session_handle"));
    const QString given = handle.canConvert<QDBusObjectPath>()
                              ? handle.value<QDBusObjectPath>().path()
                              : handle.toString();
    if (given.startsWith(QLatin1Char('/'))) {
        session_handle_ = given;
    }
    if (!bind_shortcuts()) {
        fail(unavailable_with_fallback(QStringLiteral(
            "BindShortcuts failed (check the D-Bus marshalling of the shortcut list)")));
        return;
    }
    set_status(BackendStatus::degraded(QStringLiteral(
        QT_TRANSLATE_NOOP("BackendStatus", "waiting for the desktop to bind the shortcuts"))));
    answer_deadline_.start(bind_answer_limit_);
}

// Older portals (KDE Plasma 5.27, as in Debian 12) register only the shortcuts passed here and
// bind nothing through BindShortcuts, so the list goes in both; newer portals ignore it here.
bool PortalHotkeyBackend::create_session() {
    create_request_ =
        listen_for_response(CREATE_REQUEST_TOKEN, SLOT(onCreateResponse(QDBusMessage)));
    const QVariantMap options{
        {QStringLiteral("handle_token"), CREATE_REQUEST_TOKEN},
        {QStringLiteral("session_handle_token"), SESSION_TOKEN},
        {QStringLiteral("shortcuts"),
         QVariant::fromValue(dikto_portal_shortcuts(toggle_trigger_, ptt_trigger_))}};
    const QDBusMessage reply =
        bus_.call(QDBusMessage::createMethodCall(PORTAL_SERVICE, PORTAL_PATH, PORTAL_IFACE,
                                                 QStringLiteral("CreateSession"))
                  << options);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        set_status(unavailable_with_fallback(
            QStringLiteral("CreateSession failed: %1").arg(reply.errorMessage())));
        return false;
    }
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("o")) {
        set_status(unavailable_with_fallback(
            QStringLiteral("CreateSession gave an unexpected reply (%1)").arg(reply.signature())));
        return false;
    }
    return true;
}

bool PortalHotkeyBackend::connect_signals() {
    auto connect_signal = [this](const QString &name, const char *slot) {
        const bool connected =
            bus_.connect(PORTAL_SERVICE, PORTAL_PATH, PORTAL_IFACE, name, this, slot);
        if (!connected) {
            portal_log().debug(
                QStringLiteral("could not connect %1 to %2: %3")
                    .arg(name, QString::fromLatin1(slot), bus_.lastError().message()));
        }
        return connected;
    };
    const bool activated =
        connect_signal(QStringLiteral("Activated"), SLOT(onActivated(QDBusMessage)));
    const bool deactivated =
        connect_signal(QStringLiteral("Deactivated"), SLOT(onDeactivated(QDBusMessage)));
    signals_connected_ = activated || deactivated;
    if (!activated || !deactivated) {
        set_status(unavailable_with_fallback(QStringLiteral(
            QT_TRANSLATE_NOOP("BackendStatus", "could not connect portal signals"))));
        return false;
    }
    return true;
}

bool PortalHotkeyBackend::bind_shortcuts() {
    bind_request_ = listen_for_response(BIND_REQUEST_TOKEN, SLOT(onBindResponse(QDBusMessage)));
    QDBusMessage call = QDBusMessage::createMethodCall(PORTAL_SERVICE, PORTAL_PATH, PORTAL_IFACE,
                                                       QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(session_handle_))
         << QVariant::fromValue(dikto_portal_shortcuts(toggle_trigger_, ptt_trigger_)) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), BIND_REQUEST_TOKEN}};
    const QDBusMessage reply = bus_.call(call);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        const QString error = reply.errorMessage();
        if (reply.errorName() == QLatin1String("org.qtproject.QtDBus.Error.Marshalling")) {
            portal_log().warning(QStringLiteral("BindShortcuts marshalling failed: %1").arg(error));
        } else {
            portal_log().warning(QStringLiteral("BindShortcuts error: %1").arg(error));
        }
        return false;
    }
    return true;
}

void PortalHotkeyBackend::onBindResponse(const QDBusMessage &message) {
    if (!from_portal(message) || bind_request_.isEmpty()) {
        return;
    }
    stop_listening(bind_request_, SLOT(onBindResponse(QDBusMessage)));
    const QList<QVariant> arguments = message.arguments();
    if (message.signature() != QLatin1String("ua{sv}")) {
        fail(unavailable_with_fallback(
            QStringLiteral("the portal answered the binding malformed (%1)")
                .arg(message.signature())));
        return;
    }
    const uint response = arguments.at(0).toUInt();
    if (response != 0) {
        fail(unavailable_with_fallback(
            QStringLiteral("the desktop did not bind the shortcuts (response %1)").arg(response)));
        return;
    }
    const auto bound = shortcuts_in_results(qdbus_cast<QVariantMap>(arguments.at(1)));
    if (!bound || bound->isEmpty()) {
        fail(BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "the portal bound no shortcuts")),
            QStringLiteral("Assign them in the desktop's shortcut settings, or ") + CLI_HINT));
        return;
    }
    answer_deadline_.stop();
    awaiting_confirmation_ = false;
    set_status(BackendStatus::ready(
        QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "portal session active"))));
    emit confirmed();
}

QString PortalHotkeyBackend::listen_for_response(const QString &token, const char *slot) {
    const QString request = portal_request_path(bus_.baseService(), token);
    bus_.connect(PORTAL_SERVICE, request, PORTAL_REQUEST_IFACE, QStringLiteral("Response"), this,
                 slot);
    return request;
}

void PortalHotkeyBackend::stop_listening(QString &request, const char *slot) {
    if (!request.isEmpty()) {
        bus_.disconnect(PORTAL_SERVICE, request, PORTAL_REQUEST_IFACE, QStringLiteral("Response"),
                        this, slot);
        request.clear();
    }
}

bool PortalHotkeyBackend::from_portal(const QDBusMessage &message) const {
    return !portal_owner_.isEmpty() && message.service() == portal_owner_;
}

QString PortalHotkeyBackend::own_shortcut_id(const QDBusMessage &message) const {
    const QList<QVariant> arguments = message.arguments();
    if (!from_portal(message) || arguments.size() < 2 ||
        arguments.at(0).value<QDBusObjectPath>().path() != session_handle_) {
        return {};
    }
    return arguments.at(1).toString();
}

bool PortalHotkeyBackend::HeldShortcut::activate_is_repeat() {
    const double now = monotonic_seconds();
    const bool repeat = held && now - last_activation < PORTAL_REPEAT_WINDOW_S;
    held = true;
    last_activation = now;
    return repeat;
}

void PortalHotkeyBackend::onActivated(const QDBusMessage &message) {
    const QString shortcut = own_shortcut_id(message);
    if (shortcut == TOGGLE_ID) {
        if (!held_toggle_.activate_is_repeat()) {
            emit toggleRequested();
        }
    } else if (shortcut == PTT_ID) {
        if (!held_push_to_talk_.activate_is_repeat()) {
            emit pttPressed();
        }
    }
}

void PortalHotkeyBackend::onDeactivated(const QDBusMessage &message) {
    const QString shortcut = own_shortcut_id(message);
    if (shortcut == TOGGLE_ID) {
        held_toggle_.held = false;
    } else if (shortcut == PTT_ID) {
        held_push_to_talk_.held = false;
        emit pttReleased();
    }
}

void PortalHotkeyBackend::stop() {
    answer_deadline_.stop();
    awaiting_confirmation_ = false;
    held_toggle_.held = false;
    held_push_to_talk_.held = false;
    if (signals_connected_) {
        bus_.disconnect(PORTAL_SERVICE, PORTAL_PATH, PORTAL_IFACE, QStringLiteral("Activated"),
                        this, SLOT(onActivated(QDBusMessage)));
        bus_.disconnect(PORTAL_SERVICE, PORTAL_PATH, PORTAL_IFACE, QStringLiteral("Deactivated"),
                        this, SLOT(onDeactivated(QDBusMessage)));
        signals_connected_ = false;
    }
    stop_listening(create_request_, SLOT(onCreateResponse(QDBusMessage)));
    stop_listening(bind_request_, SLOT(onBindResponse(QDBusMessage)));
    if (!session_handle_.isEmpty() && !portal_owner_.isEmpty()) {
        // Closing releases the desktop's registration; no answer is needed.
        bus_.send(QDBusMessage::createMethodCall(PORTAL_SERVICE, session_handle_,
                                                 PORTAL_SESSION_IFACE, QStringLiteral("Close")));
    }
    session_handle_.clear();
    portal_owner_.clear();
}

}  // namespace dikto
