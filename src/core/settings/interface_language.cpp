// SPDX-License-Identifier: MIT
#include "core/settings/interface_language.h"

namespace dikto::settings {

QString effective_interface_language(const QString &setting, const QLocale &system) {
    if (!setting.isEmpty() && setting != QLatin1String("system")) {
        return setting;
    }
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage) {
        return QStringLiteral("en");
    }
    return QLocale::languageToCode(system.language(), QLocale::ISO639Part1);
}

}  // namespace dikto::settings
