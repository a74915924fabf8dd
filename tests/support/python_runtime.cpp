// SPDX-License-Identifier: MIT
#include "tests/support/python_runtime.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace dikto::testing {

QString make_python_runtime(const QString &dir) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        return {};
    }
    QProcess venv;
    venv.start(python, {QStringLiteral("-m"), QStringLiteral("venv"),
                        QStringLiteral("--without-pip"), dir});
    if (!venv.waitForFinished(60'000) || venv.exitStatus() != QProcess::NormalExit ||
        venv.exitCode() != 0) {
        return {};
    }
    const QStringList versions =
        QDir(dir + QStringLiteral("/lib")).entryList({QStringLiteral("python3*")}, QDir::Dirs);
    return versions.isEmpty() ? QString()
                              : dir + QStringLiteral("/lib/") + versions.first() +
                                    QStringLiteral("/site-packages");
}

}  // namespace dikto::testing
