// SPDX-License-Identifier: MIT
#include "core/hotkeys/combo.h"

#include <QStringList>

namespace dikto {
namespace {

QStringList trimmed_parts(const QString &combo) {
    QStringList parts;
    for (const QString &part : combo.split(QLatin1Char('+'))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) {
            parts.append(trimmed);
        }
    }
    return parts;
}

}  // namespace

Combo parse_combo(const QString &combo) {
    static const QSet<QString> modifier_names{QStringLiteral("alt"), QStringLiteral("cmd"),
                                              QStringLiteral("ctrl"), QStringLiteral("shift"),
                                              QStringLiteral("super")};
    Combo parsed;
    for (const QString &part : trimmed_parts(combo)) {
        const QString name = part.toLower();
        if (modifier_names.contains(name)) {
            parsed.modifiers.insert(name);
        } else {
            parsed.key = name;
        }
    }
    return parsed;
}

QString portal_trigger(const QString &combo) {
    static const QSet<QString> portal_modifiers{QStringLiteral("ctrl"), QStringLiteral("alt"),
                                                QStringLiteral("shift"), QStringLiteral("super")};
    QStringList converted;
    for (const QString &part : trimmed_parts(combo)) {
        const QString lower = part.toLower();
        converted.append(portal_modifiers.contains(lower) ? lower.toUpper() : lower);
    }
    return converted.join(QLatin1Char('+'));
}

}  // namespace dikto
