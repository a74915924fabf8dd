#include "core/settings/settings_file.h"

#include <optional>
#include <string>

#include "core/log/log.h"
#include "core/paths/user_dirs.h"
#include "core/settings/durable_file.h"
#include "core/settings/settings_json.h"

namespace dikto::settings {
namespace {

const log::Logger &settings_log() {
    return log::logger("dikto.settings");
}

QString native(const std::filesystem::path &path) {
    return QString::fromStdString(path.string());
}

std::filesystem::path with_suffix(const std::filesystem::path &path, const char *suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

void move_aside(const std::filesystem::path &path, const std::string &reason) {
    const std::filesystem::path backup = with_suffix(path, ".bak");
    std::error_code error;
    std::filesystem::rename(path, backup, error);
    settings_log().warning(QStringLiteral("settings file %1 unusable (%2); using defaults%3")
                               .arg(native(path), QString::fromStdString(reason),
                                    error ? QStringLiteral(", could not move it aside: %1")
                                                .arg(QString::fromStdString(error.message()))
                                          : QStringLiteral(", moved to %1").arg(native(backup))));
}

}  // namespace

std::filesystem::path default_config_path() {
    return paths::config_dir() / "config.json";
}

Settings load_settings(const std::filesystem::path &path) {
    std::string text;
    std::string reason;
    switch (read_whole_file(path, text, reason)) {
        case ReadOutcome::Missing:
            return {};
        case ReadOutcome::Unreadable:
            move_aside(path, reason);
            return {};
        case ReadOutcome::Read:
            break;
    }
    std::optional<Settings> settings = settings_from_json(text);
    if (!settings) {
        move_aside(path, "not a JSON object in UTF-8");
        return {};
    }
    return *settings;
}

void save_settings(const Settings &settings, const std::filesystem::path &path) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    const std::filesystem::path temporary = with_suffix(path, ".tmp");
    try {
        write_durably(temporary, settings_to_json(settings));
        std::filesystem::rename(temporary, path);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

}  // namespace dikto::settings
