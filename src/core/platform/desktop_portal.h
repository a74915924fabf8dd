// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace dikto {

// The XDG desktop portal on the session bus, and the object paths it derives for requests and
// sessions from the caller's unique bus name and a token of the caller's choosing.
inline const QString PORTAL_SERVICE = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString PORTAL_PATH = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString PORTAL_REQUEST_IFACE = QStringLiteral("org.freedesktop.portal.Request");
inline const QString PORTAL_SESSION_IFACE = QStringLiteral("org.freedesktop.portal.Session");
inline const QString DBUS_PROPERTIES_IFACE = QStringLiteral("org.freedesktop.DBus.Properties");

// The part of an object path the portal derives from a unique bus name: ":1.42" gives "1_42".
inline QString portal_sender_part(const QString &unique_name) {
    QString part = unique_name;
    if (part.startsWith(QLatin1Char(':'))) {
        part.remove(0, 1);
    }
    return part.replace(QLatin1Char('.'), QLatin1Char('_'));
}

// Where the portal puts the Request object of a call made with this handle token.
inline QString portal_request_path(const QString &unique_name, const QString &token) {
    return QStringLiteral("%1/request/%2/%3")
        .arg(PORTAL_PATH, portal_sender_part(unique_name), token);
}

// Where the portal puts a session created with this session handle token.
inline QString portal_session_path(const QString &unique_name, const QString &token) {
    return QStringLiteral("%1/session/%2/%3")
        .arg(PORTAL_PATH, portal_sender_part(unique_name), token);
}

}  // namespace dikto
