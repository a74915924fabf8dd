#pragma once

#include <string>

#include "core/log/log.h"

namespace dikto::log {

// "14:05:09 INFO dikto: message" — the standard error layout.
std::string format_console_line(const Record &record);

// "2026-12-15 14:05:09,042 INFO dikto: message" — the log file layout.
std::string format_file_line(const Record &record);

}  // namespace dikto::log
