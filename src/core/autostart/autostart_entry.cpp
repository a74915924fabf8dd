// SPDX-License-Identifier: MIT
#include "core/autostart/autostart_entry.h"

#include <QDir>

#include <algorithm>

namespace dikto::autostart {
namespace {

// One argument of the Exec key as the desktop entry specification writes it: quoted when it holds
// a reserved character, with the double quote, backquote, dollar sign and backslash escaped by a
// backslash inside the quotes. The key's value is also a string, whose own escapes are undone
// first when it is read, so every backslash is then doubled once more (a dollar sign is written
// as two backslashes and the sign) and line breaks and tabs become their string escapes. A
// percent sign is doubled, quoted or not.
QString exec_argument(const QString &argument) {
    static const QString reserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`=%");
    const bool needs_quotes =
        std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    if (!needs_quotes) {
        return argument;
    }
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    quoted.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    quoted.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

std::filesystem::path entry_path() {
    const QString config_home = qEnvironmentVariable("XDG_CONFIG_HOME");
    const std::filesystem::path base =
        !config_home.isEmpty() && QDir::isAbsolutePath(config_home)
            ? std::filesystem::path(config_home.toStdString())
            : std::filesystem::path(QDir::homePath().toStdString()) / ".config";
    return base / "autostart" / "dikto.desktop";
}

QString entry_text(const QString &executable) {
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Dikto\n"
               "Comment=Dictate into any application\n"
               "Exec=%1 %2\n"
               "Icon=se.brightquill.dikto\n"
               "Terminal=false\n"
               "X-GNOME-Autostart-enabled=true\n")
        .arg(exec_argument(executable), QString::fromLatin1(HIDDEN_OPTION));
}

}  // namespace dikto::autostart
