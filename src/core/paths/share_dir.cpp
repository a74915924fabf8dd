#include "core/paths/share_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace dikto::paths {

QString share_dir() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../") +
                           QStringLiteral(DIKTO_SHARE_DIR_RELATIVE));
}

QString main_qml_path() {
    return share_dir() + QStringLiteral("/ui/Main.qml");
}

QString app_icon_path() {
    return share_dir() + QStringLiteral("/data/icons/dikto.png");
}

QStringList private_library_candidates(const QString &file_name) {
    const QString executable_dir = QCoreApplication::applicationDirPath();
    return {executable_dir + QLatin1Char('/') + file_name,
            executable_dir + QStringLiteral("/../lib/dikto/") + file_name};
}

}  // namespace dikto::paths
