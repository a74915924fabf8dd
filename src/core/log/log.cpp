#include "core/log/log.h"

#include <map>
#include <mutex>
#include <vector>

namespace dikto::log {
namespace {

struct LoggerEntry {
    std::unique_ptr<Logger> logger;
    std::optional<Level> level;
    std::vector<std::shared_ptr<Sink>> sinks;
};

// Guards the registry: every logger's level and sink list. Sinks are called after it is released.
std::mutex registry_mutex;

// Never destroyed: worker threads that are not waited for may still log while the process runs
// its exit handlers.
std::map<std::string, LoggerEntry, std::less<>> &registry() {
    static auto *entries = new std::map<std::string, LoggerEntry, std::less<>>;
    return *entries;
}

// "dikto.hotkeys.portal" -> "dikto.hotkeys" -> "dikto"; empty when there is no parent.
std::string_view parent_name(std::string_view name) {
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(0, dot);
}

LoggerEntry &entry_locked(std::string_view name) {
    auto &entries = registry();
    auto found = entries.find(name);
    if (found == entries.end()) {
        LoggerEntry entry;
        entry.logger = std::make_unique<Logger>(std::string(name));
        found = entries.emplace(std::string(name), std::move(entry)).first;
    }
    return found->second;
}

}  // namespace

const char *level_name(Level level) {
    switch (level) {
        case Level::Debug:
            return "DEBUG";
        case Level::Info:
            return "INFO";
        case Level::Warning:
            return "WARNING";
        case Level::Error:
            return "ERROR";
        case Level::Critical:
            return "CRITICAL";
    }
    return "INFO";
}

Logger &logger(std::string_view name) {
    std::lock_guard lock(registry_mutex);
    return *entry_locked(name).logger;
}

void Logger::set_level(std::optional<Level> level) {
    std::lock_guard lock(registry_mutex);
    entry_locked(name_).level = level;
}

Level Logger::effective_level() const {
    std::lock_guard lock(registry_mutex);
    for (std::string_view name = name_; !name.empty(); name = parent_name(name)) {
        const auto found = registry().find(name);
        if (found != registry().end() && found->second.level) {
            return *found->second.level;
        }
    }
    return Level::Warning;
}

void Logger::add_sink(std::shared_ptr<Sink> sink) {
    std::lock_guard lock(registry_mutex);
    entry_locked(name_).sinks.push_back(std::move(sink));
}

bool Logger::has_sinks() const {
    std::lock_guard lock(registry_mutex);
    return !entry_locked(name_).sinks.empty();
}

void Logger::clear_sinks() {
    std::lock_guard lock(registry_mutex);
    entry_locked(name_).sinks.clear();
}

void Logger::log(Level level, const QString &message) const {
    if (!is_enabled_for(level)) {
        return;
    }
    std::vector<std::shared_ptr<Sink>> sinks;
    {
        std::lock_guard lock(registry_mutex);
        for (std::string_view name = name_; !name.empty(); name = parent_name(name)) {
            const auto found = registry().find(name);
            if (found != registry().end()) {
                sinks.insert(sinks.end(), found->second.sinks.begin(), found->second.sinks.end());
            }
        }
    }
    if (sinks.empty()) {
        return;
    }
    const Record record{std::chrono::system_clock::now(), level, name_, message.toStdString()};
    for (const auto &sink : sinks) {
        sink->write(record);
    }
}

}  // namespace dikto::log
