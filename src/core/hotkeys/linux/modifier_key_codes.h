// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>

namespace dikto {

// The Linux key codes of KEY_LEFT<MODIFIER> and KEY_RIGHT<MODIFIER>: "ctrl" gives 29 and 97. A
// modifier no key is named after gives none, so its double tap never fires.
QSet<int> modifier_key_codes(const QString &modifier);

}  // namespace dikto
