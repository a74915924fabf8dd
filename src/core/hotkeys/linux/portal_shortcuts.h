// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace dikto {

// One entry of the GlobalShortcuts portal's shortcut list, D-Bus type (sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
    bool operator==(const PortalShortcut &) const = default;
};
using PortalShortcuts = QList<PortalShortcut>;

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut);
const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut);

// Registers the list type with Qt D-Bus; safe to call repeatedly.
void register_portal_shortcut_types();

// The two shortcuts dikto binds, with translated descriptions and the given triggers.
PortalShortcuts dikto_portal_shortcuts(const QString &toggle_trigger, const QString &ptt_trigger);

// The shortcut list in a request's results (member "shortcuts", type a(sa{sv})); absent when the
// member is missing or of another type.
std::optional<PortalShortcuts> shortcuts_in_results(const QVariantMap &results);

}  // namespace dikto

Q_DECLARE_METATYPE(dikto::PortalShortcut)
