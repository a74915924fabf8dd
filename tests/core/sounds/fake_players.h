#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace dikto::testing {

// A folder of executables named like sound players that append one line per call to a shared
// log: the player's name, its session id and its arguments. PATH is this folder alone until the
// object goes away. The session id comes from getsid() rather than /proc, which in a container
// may belong to another pid namespace.
class FakePlayers {
public:
    explicit FakePlayers(const QStringList &names) : saved_path_(qgetenv("PATH")) {
        for (const QString &name : names) {
            add(name);
        }
        qputenv("PATH", dir_.path().toUtf8());
    }
    ~FakePlayers() { qputenv("PATH", saved_path_); }

    QString path_of(const QString &name) const { return dir_.filePath(name); }

    void add(const QString &name) {
        QFile script(path_of(name));
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "session=$(/usr/bin/python3 -c 'import os; print(os.getsid(0))')\n"
                                    "echo \"%1 $session $*\" >> '%2'\n")
                         .arg(name, log_path())
                         .toUtf8());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void remove(const QString &name) { QFile::remove(path_of(name)); }

    QString log_path() const { return dir_.filePath(QStringLiteral("calls.log")); }

    QStringList calls() const {
        QFile log(log_path());
        if (!log.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
    QByteArray saved_path_;
};

}  // namespace dikto::testing
