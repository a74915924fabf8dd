// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>

#include <chrono>

#include "core/hotkeys/hotkey_backend.h"
#include "core/platform/desktop_portal.h"

namespace dikto {

inline const QString PORTAL_IFACE = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
inline const QString TOGGLE_ID = QStringLiteral("toggle-dictation");
inline const QString PTT_ID = QStringLiteral("push-to-talk");
inline const QString CLI_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
    "BackendStatus", "Bind a system shortcut to `dikto --toggle` as a fallback."));

// How long the desktop may take to make the shortcut session, and to answer the binding (which
// may show the user a dialog first).
inline constexpr std::chrono::milliseconds PORTAL_SESSION_ANSWER_LIMIT{10'000};
inline constexpr std::chrono::milliseconds PORTAL_BIND_ANSWER_LIMIT{60'000};
// A held shortcut may come back as Activated again before its Deactivated; repeats closer
// together than this are one press.
inline constexpr double PORTAL_REPEAT_WINDOW_S = 1.0;

// The two global shortcuts registered with the desktop through the XDG desktop portal, the
// sanctioned path on Wayland (KDE Plasma 6, GNOME 48+). The portal's Activated and Deactivated
// signals give toggle, push-to-talk press and release. start() only asks for the session: the
// backend awaits confirmation until the desktop has bound the shortcuts, and a session that is
// refused, binds nothing or is not answered in time ends in failed(). Every portal trouble, a
// malformed reply included, becomes an unavailable status naming the command-line fallback.
// Signals are taken only from the portal's bus name and for this backend's own session. GUI
// thread only.
class PortalHotkeyBackend : public HotkeyBackend {
    Q_OBJECT

public:
    // Triggers in the portal's form ("CTRL+ALT+d"). The bus is the session bus unless a test
    // gives its own.
    explicit PortalHotkeyBackend(QString toggle_trigger = QStringLiteral("CTRL+ALT+d"),
                                 QString ptt_trigger = QStringLiteral("CTRL+ALT+space"),
                                 QObject *parent = nullptr,
                                 const QDBusConnection &bus = QDBusConnection::sessionBus());
    ~PortalHotkeyBackend() override;

    QString id() const override { return QStringLiteral("portal"); }
    QString name() const override {
        return QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "XDG GlobalShortcuts portal"));
    }
    Capabilities capabilities() const override {
        return Capability::TOGGLE | Capability::PUSH_TO_TALK;
    }

    BackendStatus probe() override;
    bool start() override;
    void stop() override;
    bool awaiting_confirmation() const override { return awaiting_confirmation_; }

    // Shorter limits for tests of a desktop that never answers.
    void set_answer_limits(std::chrono::milliseconds session, std::chrono::milliseconds bind) {
        session_answer_limit_ = session;
        bind_answer_limit_ = bind;
    }

    const QString &toggle_trigger() const { return toggle_trigger_; }
    const QString &ptt_trigger() const { return ptt_trigger_; }

    // The portal's session object path for a connection's unique bus name (":1.42").
    static QString session_handle_for(const QString &unique_name);

public slots:
    void onActivated(const QDBusMessage &message);
    void onDeactivated(const QDBusMessage &message);
    void onCreateResponse(const QDBusMessage &message);
    void onBindResponse(const QDBusMessage &message);

private:
    bool create_session();
    bool connect_signals();
    bool bind_shortcuts();
    // The Response signal of a request this backend made, at the path the portal's documented
    // rule gives; subscribed before the call so that an answer that comes at once is not missed.
    QString listen_for_response(const QString &token, const char *slot);
    void stop_listening(QString &request, const char *slot);
    // The shortcut id of an Activated or Deactivated signal meant for this session; else empty.
    QString own_shortcut_id(const QDBusMessage &message) const;
    bool from_portal(const QDBusMessage &message) const;
    // Ends a start that cannot work: the status says why, the session is closed, failed() follows.
    void fail(const BackendStatus &status);

    const QString toggle_trigger_;
    const QString ptt_trigger_;
    QDBusConnection bus_;
    QString portal_owner_;    // the portal's unique bus name while started
    QString session_handle_;  // empty until the portal has made the session
    QString create_request_;  // the CreateSession request object while its answer is awaited
    QString bind_request_;    // the BindShortcuts request object while its answer is awaited
    bool signals_connected_ = false;
    bool awaiting_confirmation_ = false;
    std::chrono::milliseconds session_answer_limit_ = PORTAL_SESSION_ANSWER_LIMIT;
    std::chrono::milliseconds bind_answer_limit_ = PORTAL_BIND_ANSWER_LIMIT;
    QTimer answer_deadline_;
    // A shortcut between its Activated and its Deactivated.
    struct HeldShortcut {
        bool held = false;
        double last_activation = 0;
        // Records an Activated; true when it repeats the press of a shortcut still held.
        bool activate_is_repeat();
    };
    HeldShortcut held_toggle_;
    HeldShortcut held_push_to_talk_;
};

}  // namespace dikto
