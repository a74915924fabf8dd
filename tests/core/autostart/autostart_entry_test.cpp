// SPDX-License-Identifier: MIT
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/autostart/autostart_entry.h"

namespace dikto::autostart {
namespace {

TEST(AutostartEntryTest, TheExecutableIsQuotedOnlyWhenItMustBe) {
    const std::pair<QString, QString> cases[] = {
        {"/usr/bin/dikto", "Exec=/usr/bin/dikto --hidden\n"},
        {"/home/ann/my apps/dikto", "Exec=\"/home/ann/my apps/dikto\" --hidden\n"},
        {"/opt/$x/\"q\"/dikto", "Exec=\"/opt/\\\\$x/\\\\\"q\\\\\"/dikto\" --hidden\n"},
        {"/opt/100%/dikto", "Exec=\"/opt/100%%/dikto\" --hidden\n"},
    };
    for (const auto &[executable, exec_line] : cases) {
        const QString text = entry_text(executable);
        EXPECT_TRUE(text.startsWith("[Desktop Entry]\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\n" + exec_line)) << text.toStdString();
    }
}

// GLib's own reading of an entry, as GNOME's session starts it: the key file's string escapes,
// the field codes, then the shell-like splitting of the command line.
QStringList command_glib_reads(const QString &entry_file) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral(R"(
import sys, gi
gi.require_version('GLib', '2.0')
from gi.repository import GLib
entry = GLib.KeyFile()
entry.load_from_file(sys.argv[1], GLib.KeyFileFlags.NONE)
command = entry.get_string('Desktop Entry', 'Exec').replace('%%', '%')
sys.stdout.write('\0'.join(GLib.shell_parse_argv(command)[1]))
)"),
                  entry_file});
    if (!python.waitForFinished(20000) || python.exitCode() != 0) {
        return {QStringLiteral("unreadable: ") + QString::fromUtf8(python.readAllStandardError())};
    }
    return QString::fromUtf8(python.readAllStandardOutput()).split(QChar(0));
}

TEST(AutostartEntryTest, AnAwkwardInstallPathStartsTheSameProgramWhenTheDesktopReadsIt) {
    const QString awkward[] = {
        QStringLiteral("/opt/my apps/dikto"),
        QStringLiteral("/opt/$HOME/dikto"),
        QStringLiteral("/opt/\"quoted\"/dikto"),
        QStringLiteral("/opt/`id`/dikto"),
        QStringLiteral("/opt/back\\slash/dikto"),
        QStringLiteral("/opt/100%/dikto"),
        QStringLiteral("/opt/it's/dikto"),
        QStringLiteral("/opt/line\nbreak/dikto"),
    };
    const QTemporaryDir dir;
    for (const QString &executable : awkward) {
        SCOPED_TRACE(executable.toStdString());
        const QString path = dir.filePath(QStringLiteral("dikto.desktop"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(entry_text(executable).toUtf8());
        file.close();

        EXPECT_EQ(command_glib_reads(path), (QStringList{executable, QStringLiteral("--hidden")}));
    }
}

}  // namespace
}  // namespace dikto::autostart
