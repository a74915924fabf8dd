#include "core/ipc/socket_directory.h"

#include <QDir>
#include <QFile>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <optional>

namespace dikto {

#ifdef _WIN32
// Named pipes have no folder; the server's user-only access option keeps other users out.
SocketDirectory socket_directory() {
    return {};
}
#else
namespace {

QString system_error(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

// Why the folder at `path` is not private to this user, or nothing when it is. lstat, so that a
// symbolic link is judged as the link, not as wherever it points.
std::optional<QString> why_not_private(const QString &path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return QStringLiteral("cannot be read (%1)").arg(system_error(errno));
    }
    if (S_ISLNK(info.st_mode)) {
        return QStringLiteral("is a symbolic link");
    }
    if (!S_ISDIR(info.st_mode)) {
        return QStringLiteral("is not a folder");
    }
    if (info.st_uid != ::geteuid()) {
        return QStringLiteral("belongs to user id %1, not to you").arg(info.st_uid);
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return QStringLiteral("is open to other users (mode %1)")
            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    }
    return std::nullopt;
}

SocketDirectory own_temporary_folder() {
    const QString path =
        QDir::tempPath() + QStringLiteral("/dikto-runtime-") + QString::number(::geteuid());
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        return {{},
                QStringLiteral("cannot create the socket folder %1 (%2); set XDG_RUNTIME_DIR to a "
                               "folder only you can use")
                    .arg(path, system_error(error))};
    }
    if (const auto reason = why_not_private(path)) {
        return {{},
                QStringLiteral("refusing the socket folder %1: it %2; remove it (rm -r %1) or set "
                               "XDG_RUNTIME_DIR to a folder only you can use")
                    .arg(path, *reason)};
    }
    return {path, {}};
}

}  // namespace

SocketDirectory socket_directory() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
        return own_temporary_folder();
    }
    const auto reason = why_not_private(runtime);
    if (!reason) {
        return {runtime, {}};
    }
    SocketDirectory fallback = own_temporary_folder();
    if (fallback.path.isEmpty()) {
        return fallback;
    }
    fallback.problem = QStringLiteral(
                           "XDG_RUNTIME_DIR (%1) %2, so the socket lives in %3; make it a folder "
                           "of your own with mode 700 (chmod 700 %1)")
                           .arg(runtime, *reason, fallback.path);
    return fallback;
}

#endif

}  // namespace dikto
