#include "core/paths/user_dirs.h"

#include <QDir>
#include <QString>

namespace dikto::paths {
namespace {

std::filesystem::path xdg_dir(const char *variable, const char *fallback_under_home) {
    const QString value = qEnvironmentVariable(variable);
    std::filesystem::path base;
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) {
        base = value.toStdString();
    } else {
        base = std::filesystem::path(QDir::homePath().toStdString()) / fallback_under_home;
    }
    return base / "dikto";
}

}  // namespace

std::filesystem::path config_dir() {
    return xdg_dir("XDG_CONFIG_HOME", ".config");
}
std::filesystem::path data_dir() {
    return xdg_dir("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path state_dir() {
    return xdg_dir("XDG_STATE_HOME", ".local/state");
}
std::filesystem::path cache_dir() {
    return xdg_dir("XDG_CACHE_HOME", ".cache");
}

}  // namespace dikto::paths
