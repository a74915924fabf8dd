// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace dikto::theme {

// group name → key → value. Keys keep their case; a repeated group or key: the last one wins.
using IniGroups = QHash<QString, QHash<QString, QString>>;

// A strict reading of INI text: `[group]` headers, `key=value` or `key:value` lines, whole-line
// comments starting with `#` or `;`, blank lines. No inline comments, escapes or interpolation.
// Absent when the text is not UTF-8 or has a line that is none of these (including any key line
// before the first header).
std::optional<IniGroups> parse_ini(const QByteArray &bytes);

}  // namespace dikto::theme
