#include "core/log/console_sink.h"

#include <cstdio>

#include "core/log/log_format.h"

namespace dikto::log {

void ConsoleSink::write(const Record &record) {
    const std::string line = format_console_line(record) + "\n";
    std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace dikto::log
