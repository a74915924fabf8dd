// SPDX-License-Identifier: MIT
#include "core/hotkeys/linux/portal_shortcuts.h"

#include <QCoreApplication>
#include <QDBusMetaType>

namespace dikto {

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

void register_portal_shortcut_types() {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcuts>();
}

PortalShortcuts dikto_portal_shortcuts(const QString &toggle_trigger, const QString &ptt_trigger) {
    auto entry = [](const char *id, const char *description, const QString &trigger) {
        return PortalShortcut{QString::fromLatin1(id),
                              {{QStringLiteral("description"),
                                QCoreApplication::translate("PortalHotkeyBackend", description)},
                               {QStringLiteral("preferred_trigger"), trigger}}};
    };
    return {entry("toggle-dictation", QT_TRANSLATE_NOOP("PortalHotkeyBackend", "Toggle dictation"),
                  toggle_trigger),
            entry("push-to-talk", QT_TRANSLATE_NOOP("PortalHotkeyBackend", "Push to talk"),
                  ptt_trigger)};
}

std::optional<PortalShortcuts> shortcuts_in_results(const QVariantMap &results) {
    const QVariant value = results.value(QStringLiteral("shortcuts"));
    if (!value.canConvert<QDBusArgument>()) {
        return std::nullopt;
    }
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a(sa{sv})")) {
        return std::nullopt;
    }
    PortalShortcuts shortcuts;
    argument >> shortcuts;
    return shortcuts;
}

}  // namespace dikto
