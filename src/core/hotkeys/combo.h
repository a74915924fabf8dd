// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>

namespace dikto {

// A shortcut as the settings write it: "+"-separated parts such as "ctrl+alt+d".
struct Combo {
    QSet<QString> modifiers;  // of alt, cmd, ctrl, shift, super
    QString key;              // the last part that is not a modifier; empty when there is none
    bool operator==(const Combo &) const = default;
};

// Parts trimmed and lower-cased, empty parts dropped: "Ctrl+Shift+Space" has the modifiers ctrl
// and shift and the key "space".
Combo parse_combo(const QString &combo);

// The desktop portal's preferred-trigger form: modifiers in capitals, other parts in lower case,
// so " Ctrl + Alt + D " becomes "CTRL+ALT+d".
QString portal_trigger(const QString &combo);

}  // namespace dikto
