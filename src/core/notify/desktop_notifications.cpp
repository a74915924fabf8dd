// SPDX-License-Identifier: MIT
#include "core/notify/desktop_notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

#include "core/log/log.h"
#include "core/version.h"

namespace dikto::notify {
namespace {

const QString SERVICE = QStringLiteral("org.freedesktop.Notifications");
const QString PATH = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage call(const QString &method) {
    return QDBusMessage::createMethodCall(SERVICE, PATH, SERVICE, method);
}

}  // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject *parent)
    : QObject(parent), bus_(std::move(bus)) {}

void DesktopNotifications::show(const QString &title, const QString &body) {
    if (!bus_.isConnected()) {
        if (undelivered_) {
            undelivered_(title, body);
        }
        emit answered(false);
        return;
    }
    if (body_markup_) {
        send({title, body});
        return;
    }
    waiting_.append({title, body});
    ask_capabilities();
}

void DesktopNotifications::ask_capabilities() {
    if (asking_) {
        return;
    }
    asking_ = true;
    auto *watcher =
        new QDBusPendingCallWatcher(bus_.asyncCall(call(QStringLiteral("GetCapabilities"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        asking_ = false;
        const QDBusPendingReply<QStringList> reply = *watcher;
        // A service that does not answer is asked again at the next notification.
        if (!reply.isError()) {
            body_markup_ = reply.value().contains(QStringLiteral("body-markup"));
        }
        for (const Pending &notification : std::exchange(waiting_, {})) {
            send(notification);
        }
    });
}

void DesktopNotifications::send(const Pending &notification) {
    QDBusMessage message = call(QStringLiteral("Notify"));
    // A service that reads markup would take a transcript's "<" or "&" for markup.
    const QString body =
        body_markup_.value_or(false) ? notification.body.toHtmlEscaped() : notification.body;
    const QString app_id = QString::fromLatin1(APP_ID);
    message << QStringLiteral("Dikto") << 0u << app_id << notification.title << body
            << QStringList() << QVariantMap{{QStringLiteral("desktop-entry"), app_id}} << -1;
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, notification] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (!reply.isError()) {
            emit answered(true);
            return;
        }
        log::logger("notify").info(
            QStringLiteral("no notification service took it: %1").arg(reply.error().message()));
        if (undelivered_) {
            undelivered_(notification.title, notification.body);
        }
        emit answered(false);
    });
}

}  // namespace dikto::notify
