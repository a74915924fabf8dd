// SPDX-License-Identifier: MIT
#pragma once

#include <QClipboard>
#include <QString>

namespace dikto {

// The application's clipboard; null when no GUI application runs (there is no clipboard then).
QClipboard *system_clipboard();

// Puts the text on the system clipboard at once; false when there is no clipboard.
bool set_clipboard(const QString &text);

}  // namespace dikto
