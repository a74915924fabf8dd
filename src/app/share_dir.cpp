#include "app/share_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace dikto::app {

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

}  // namespace dikto::app
