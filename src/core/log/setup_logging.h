#pragma once

#include <filesystem>
#include <optional>

#include "core/log/log.h"

namespace dikto::log {

inline constexpr std::uintmax_t LOG_MAX_BYTES = 1'000'000;
inline constexpr int LOG_BACKUP_COUNT = 2;

// dikto.log in the per-user state directory.
std::filesystem::path log_file_path();

// Gives the "dikto" logger its level, a standard error sink and the rotating file sink, and sends
// Qt's messages there (install_qt_message_bridge). Returns the log file path, or absent when the
// file cannot be opened (standard error only then). Idempotent: when "dikto" already has sinks it
// adds none and returns log_file_path().
std::optional<std::filesystem::path> setup_logging(Level level = Level::Info);

}  // namespace dikto::log
