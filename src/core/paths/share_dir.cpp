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

std::vector<std::string> private_library_candidates(const std::string &file_name) {
    const std::string executable_dir = QCoreApplication::applicationDirPath().toStdString();
    return {executable_dir + "/" + file_name, executable_dir + "/../lib/dikto/" + file_name};
}

}  // namespace dikto::paths
