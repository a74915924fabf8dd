// SPDX-License-Identifier: MIT
#include "core/hotkeys/windows/windows_combo.h"

#include <QHash>
#include <QStringList>

namespace dikto {
namespace {

const QHash<QString, unsigned> &modifier_bits() {
    static const QHash<QString, unsigned> bits{
        {QStringLiteral("alt"), MOD_ALT_BIT},         {QStringLiteral("ctrl"), MOD_CONTROL_BIT},
        {QStringLiteral("control"), MOD_CONTROL_BIT}, {QStringLiteral("shift"), MOD_SHIFT_BIT},
        {QStringLiteral("win"), MOD_WIN_BIT},         {QStringLiteral("super"), MOD_WIN_BIT}};
    return bits;
}

std::optional<unsigned> virtual_key_of(const QString &key) {
    static const QHash<QString, unsigned> named{{QStringLiteral("space"), 32},
                                                {QStringLiteral("tab"), 9},
                                                {QStringLiteral("enter"), 13},
                                                {QStringLiteral("return"), 13},
                                                {QStringLiteral("esc"), 27}};
    if (key.size() == 1) {
        const QChar character = key.at(0);
        if (character.unicode() < 128 && character.isLetterOrNumber()) {
            return character.toUpper().unicode();
        }
    }
    const auto found = named.constFind(key);
    if (found == named.cend()) {
        return std::nullopt;
    }
    return *found;
}

}  // namespace

std::optional<WindowsChord> parse_windows_combo(const QString &combo) {
    unsigned modifiers = 0;
    QStringList keys;
    for (const QString &raw : combo.split(QLatin1Char('+'))) {
        const QString part = raw.trimmed().toLower();
        if (part.isEmpty()) {
            continue;
        }
        const auto bit = modifier_bits().constFind(part);
        if (bit != modifier_bits().cend()) {
            modifiers |= *bit;
        } else {
            keys.append(part);
        }
    }
    if (keys.size() != 1 || modifiers == 0) {
        return std::nullopt;
    }
    const auto virtual_key = virtual_key_of(keys.first());
    if (!virtual_key) {
        return std::nullopt;
    }
    return WindowsChord{modifiers, *virtual_key};
}

bool hotkey_message_matches(std::int64_t lparam, unsigned modifiers, unsigned virtual_key) {
    const auto received_modifiers = static_cast<unsigned>(lparam & 0xFFFF);
    const auto received_key = static_cast<unsigned>((lparam >> 16) & 0xFFFF);
    return received_key == virtual_key && (received_modifiers & HOTKEY_MODIFIER_MASK) == modifiers;
}

}  // namespace dikto
