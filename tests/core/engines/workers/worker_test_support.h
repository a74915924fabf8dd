// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/process_memory.h"
#include "tests/support/scoped_env.h"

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

// Modules another local user could plant where a careless helper would import them: in the
// folder Dikto was started from (made the current folder here) and on PYTHONPATH, plus the start-up
// files Python reads from the environment. Each leaves a mark when it runs.
class PlantedModules {
public:
    PlantedModules() : previous_folder_(QDir::currentPath()) {
        for (const char *module : {"json", "sitecustomize", "usercustomize", "startup"}) {
            write_executable(dir_.filePath(QString::fromLatin1(module) + QStringLiteral(".py")),
                             "open(" + mark(module) + ", 'w').close()\n");
        }
        QDir::setCurrent(dir_.path());
        env_.set("PYTHONPATH", QFile::encodeName(dir_.path()));
        env_.set("PYTHONSTARTUP", QFile::encodeName(dir_.filePath(QStringLiteral("startup.py"))));
    }
    ~PlantedModules() { QDir::setCurrent(previous_folder_); }

    // The modules that ran.
    QStringList ran() const {
        return QDir(dir_.path()).entryList({QStringLiteral("ran-*")}, QDir::Files);
    }

private:
    QByteArray mark(const char *module) const {
        return "'" + QFile::encodeName(dir_.filePath(QStringLiteral("ran-") + module)) + "'";
    }

    QTemporaryDir dir_;
    QString previous_folder_;
    ScopedEnv env_;
};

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
