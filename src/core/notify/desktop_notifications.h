// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace dikto::notify {

// Desktop notifications through the session's notification service
// (`org.freedesktop.Notifications`), which every desktop offers with or without a tray. Calls never
// wait for the service: each answer arrives on the event loop.
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    // Called with the notification when no service took it, so that the caller can show it
    // another way (the tray's balloon).
    using Undelivered = std::function<void(const QString &title, const QString &body)>;

    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                                  QObject *parent = nullptr);

    void set_undelivered_handler(Undelivered handler) { undelivered_ = std::move(handler); }
    // Shows a notification with the application's name and icon.
    void show(const QString &title, const QString &body);

signals:
    // The service took a notification (or refused it: then `undelivered` follows).
    void answered(bool delivered);

private:
    struct Pending {
        QString title;
        QString body;
    };
    void ask_capabilities();
    void send(const Pending &notification);

    QDBusConnection bus_;
    Undelivered undelivered_;
    // Whether the service reads markup in the body, learned once before the first notification;
    // absent while the answer is awaited.
    std::optional<bool> body_markup_;
    bool asking_ = false;
    QList<Pending> waiting_;
};

}  // namespace dikto::notify
