// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

namespace dikto::settings {

// The interface language code in force for the setting: the setting itself, or for "system" (and
// an empty value) the language of the desktop's locale, such as "sv" for sv_FI, and "en" for the C
// locale.
QString effective_interface_language(const QString &setting,
                                     const QLocale &system = QLocale::system());

}  // namespace dikto::settings
