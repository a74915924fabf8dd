// SPDX-License-Identifier: MIT
#include "core/hotkeys/linux/modifier_key_codes.h"

#include <linux/input-event-codes.h>

#include <QHash>

namespace dikto {

QSet<int> modifier_key_codes(const QString &modifier) {
    static const QHash<QString, int> kernel_names{
        {QStringLiteral("KEY_LEFTCTRL"), KEY_LEFTCTRL},
        {QStringLiteral("KEY_RIGHTCTRL"), KEY_RIGHTCTRL},
        {QStringLiteral("KEY_LEFTALT"), KEY_LEFTALT},
        {QStringLiteral("KEY_RIGHTALT"), KEY_RIGHTALT},
        {QStringLiteral("KEY_LEFTSHIFT"), KEY_LEFTSHIFT},
        {QStringLiteral("KEY_RIGHTSHIFT"), KEY_RIGHTSHIFT},
        {QStringLiteral("KEY_LEFTMETA"), KEY_LEFTMETA},
        {QStringLiteral("KEY_RIGHTMETA"), KEY_RIGHTMETA}};
    QSet<int> codes;
    for (const QString &side : {QStringLiteral("KEY_LEFT"), QStringLiteral("KEY_RIGHT")}) {
        const auto found = kernel_names.constFind(side + modifier.toUpper());
        if (found != kernel_names.constEnd()) {
            codes.insert(*found);
        }
    }
    return codes;
}

}  // namespace dikto
