// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace dikto {

// How long the desktop may take to answer one portal request; Start may wait for the user.
inline constexpr std::chrono::milliseconds PORTAL_REQUEST_TIMEOUT{10'000};
inline constexpr std::chrono::milliseconds PORTAL_START_TIMEOUT{60'000};
// How long one plain portal call (a key, a property) may take.
inline constexpr std::chrono::milliseconds PORTAL_CALL_TIMEOUT{5'000};

// A keyboard session of the desktop portal's RemoteDesktop interface: once started, it presses
// and releases keys in whichever window has the keyboard focus. Requests are answered through
// Response signals; only those from the portal's own bus name and for this session's request
// objects count, and only a Closed signal for this session's handle ends it. GUI thread only:
// the answers arrive through this thread's event loop, which runs while a request is awaited.
class RemoteDesktopSession : public QObject {
    Q_OBJECT

public:
    // The bus is the session bus unless a test gives its own.
    explicit RemoteDesktopSession(const QDBusConnection &bus = QDBusConnection::sessionBus());
    ~RemoteDesktopSession() override;

    const QDBusConnection &bus() const { return bus_; }
    // The version of the portal's RemoteDesktop interface; none when the portal lacks it.
    std::optional<uint> portal_version();

    bool is_open() const { return !session_handle_.isEmpty(); }
    // Whether the desktop closed the last session; cleared by the next open() or by forgetting.
    bool closed_by_desktop() const { return closed_by_desktop_; }
    void forget_closing() { closed_by_desktop_ = false; }

    // Creates a keyboard session and starts it; the desktop may ask the user first. On failure
    // returns the reason and the session stays closed.
    std::optional<QString> open();
    // One key of the open session by its X keysym; false when the portal did not take it.
    bool press_keysym(int keysym, bool pressed);
    // Ends the session; the portal needs no answer. Called at shutdown as well.
    void close();

signals:
    // The awaited Response has come.
    void answered();

private slots:
    void onResponse(const QDBusMessage &message);
    void onClosed(const QDBusMessage &message);

private:
    struct Answer {
        uint code = 2;
        QVariantMap results;
    };
    // Calls a portal method that answers through a Request object, then waits for its Response.
    // None when the call failed or no answer came in time.
    std::optional<Answer> request(const QString &method, QList<QVariant> arguments,
                                  QVariantMap options, std::chrono::milliseconds timeout);
    std::optional<QString> fail(const QString &reason);
    bool from_portal(const QDBusMessage &message) const;

    QDBusConnection bus_;
    QString portal_owner_;     // the portal's unique bus name while a session is made or open
    QString session_handle_;   // empty while no session is open
    QString awaited_request_;  // the Request object whose Response is awaited; else empty
    std::optional<Answer> answer_;
    bool closed_by_desktop_ = false;
    int tokens_ = 0;  // numbers the request and session tokens, which must not repeat
};

}  // namespace dikto
