#include "core/log/log_format.h"

#include <ctime>

namespace dikto::log {
namespace {

std::string format_local_time(std::chrono::system_clock::time_point time, const char *pattern) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const auto length = std::strftime(text, sizeof text, pattern, &local);
    return std::string(text, length);
}

std::string tail(const Record &record) {
    return std::string(" ") + level_name(record.level) + " " + record.logger + ": " +
           record.message;
}

}  // namespace

std::string format_console_line(const Record &record) {
    return format_local_time(record.time, "%H:%M:%S") + tail(record);
}

std::string format_file_line(const Record &record) {
    const auto since_epoch = record.time.time_since_epoch();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() % 1000;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ",%03d", static_cast<int>(millis));
    return format_local_time(record.time, "%Y-%m-%d %H:%M:%S") + fraction + tail(record);
}

}  // namespace dikto::log
