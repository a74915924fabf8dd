#pragma once

#include <QString>

#include <optional>

namespace dikto::log {

inline constexpr int FD_WARNING_THRESHOLD = 512;
inline constexpr int FD_TICK_INTERVAL_MS = 60'000;

// Number of entries in the directory, or absent when it cannot be listed.
std::optional<int> count_directory_entries(const QString &directory);

// One tick of the descriptor watch: logs the count on "dikto.fds", at WARNING above the threshold
// and at INFO otherwise; does nothing when the directory cannot be listed.
void log_fd_count(const QString &fd_directory = QStringLiteral("/proc/self/fd"));

}  // namespace dikto::log
