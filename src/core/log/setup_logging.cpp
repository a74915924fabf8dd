#include "core/log/setup_logging.h"

#include "core/log/console_sink.h"
#include "core/log/qt_message_bridge.h"
#include "core/log/rotating_file_sink.h"
#include "core/paths/user_dirs.h"

namespace dikto::log {

std::filesystem::path log_file_path() {
    return paths::state_dir() / "dikto.log";
}

std::optional<std::filesystem::path> setup_logging(Level level) {
    install_qt_message_bridge();
    Logger &root = logger("dikto");
    if (root.has_sinks()) {
        return log_file_path();
    }
    root.set_level(level);
    root.add_sink(std::make_shared<ConsoleSink>());

    const auto path = log_file_path();
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    auto file_sink = RotatingFileSink::open(path, LOG_MAX_BYTES, LOG_BACKUP_COUNT);
    if (!file_sink) {
        return std::nullopt;
    }
    root.add_sink(std::move(file_sink));
    return path;
}

}  // namespace dikto::log
