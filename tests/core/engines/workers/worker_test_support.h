// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <unistd.h>

namespace dikto::testing {

// A catalogue entry of an engine whose model is set up outside Dikto, in its own runtime.
inline models::CatalogModel model_for(const QString &engine) {
    models::CatalogModel model;
    model.id = engine + QStringLiteral("-model");
    model.engine = engine;
    model.downloadable = false;
    return model;
}

// Writes an executable file, creating its folder.
inline void write_executable(const QString &path, const QByteArray &contents) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(contents);
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The processes whose parent is this test, zombies included.
inline QStringList child_processes() {
    QStringList children;
    const QString self = QString::number(::getpid());
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // pid (comm) state ppid ...: the command may hold spaces, so read after its ")".
        const QString line = QString::fromUtf8(stat.readAll());
        const QStringList fields =
            line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (fields.size() > 1 && fields[1] == self) {
            children << entry;
        }
    }
    return children;
}

// Running, or stopped but not yet reaped by anyone: a zombie left to an init that never reaps
// (as in some containers) counts as gone.
inline bool process_alive(const QString &pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid.trimmed()));
    if (pid.trimmed().isEmpty() || !stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QString line = QString::fromUtf8(stat.readAll());
    return line.mid(line.lastIndexOf(QLatin1Char(')')) + 2, 1) != QLatin1String("Z");
}

}  // namespace dikto::testing
