#include "tests/core/secrets/gnome_keyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>

#include "tests/support/app_process.h"

namespace dikto::testing {

GnomeKeyring::GnomeKeyring() {
    const QString runtime_dir = QDir::homePath() + QStringLiteral("/runtime");
    QDir().mkpath(runtime_dir);
    QFile::setPermissions(runtime_dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime_dir.toUtf8());

    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_.start(QStringLiteral("gnome-keyring-daemon"),
                  {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                   QStringLiteral("--components=secrets")});
    if (!daemon_.waitForStarted()) {
        return;
    }
    daemon_.write("test-keyring-password");
    daemon_.closeWriteChannel();
    running_ = wait_until([] {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.secrets"));
    });
}

GnomeKeyring::~GnomeKeyring() {
    if (daemon_.state() == QProcess::NotRunning) {
        return;
    }
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
}

}  // namespace dikto::testing
