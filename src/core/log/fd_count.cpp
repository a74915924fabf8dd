#include "core/log/fd_count.h"

#include <QDir>

#include "core/log/log.h"

namespace dikto::log {

std::optional<int> count_directory_entries(const QString &directory) {
    QDir dir(directory);
    if (!dir.exists() || !dir.isReadable()) {
        return std::nullopt;
    }
    const auto entries =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    return static_cast<int>(entries.size());
}

void log_fd_count(const QString &fd_directory) {
    const auto count = count_directory_entries(fd_directory);
    if (!count) {
        return;
    }
    const Level level = *count > FD_WARNING_THRESHOLD ? Level::Warning : Level::Info;
    logger("dikto.fds").log(level, QStringLiteral("open file descriptors: %1").arg(*count));
}

}  // namespace dikto::log
