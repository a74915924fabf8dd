// SPDX-License-Identifier: MIT
#include "core/autostart/autostart_entry.h"

#include <QDir>

#include <algorithm>

namespace dikto::autostart {
namespace {

QString exec_argument(const QString &argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`=%");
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
    // A literal percent sign is doubled in the Exec key, quoted or not.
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
