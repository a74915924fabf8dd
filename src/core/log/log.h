#pragma once

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The application's logger tree, rooted at "dikto" ("dikto.dictation", "dikto.fds", ...).
// A record goes to the sinks of its logger and of every ancestor; a logger without a level of its
// own takes the nearest ancestor's.
//
// Rule for every caller: API keys, other secrets and transcribed text are never logged. Log what
// happened and its size or identity (an event name, a character count, a provider id), never the
// content.
namespace dikto::log {

enum class Level : int { Debug = 10, Info = 20, Warning = 30, Error = 40, Critical = 50 };

// DEBUG, INFO, WARNING, ERROR, CRITICAL.
const char *level_name(Level level);

struct Record {
    std::chrono::system_clock::time_point time;
    Level level = Level::Info;
    std::string logger;
    std::string message;
};

class Sink {
public:
    virtual ~Sink() = default;
    // Called from any thread; each sink serialises its own writes.
    virtual void write(const Record &record) = 0;
};

class Logger {
public:
    explicit Logger(std::string name) : name_(std::move(name)) {}

    const std::string &name() const { return name_; }
    void set_level(std::optional<Level> level);
    Level effective_level() const;
    bool is_enabled_for(Level level) const { return level >= effective_level(); }

    void add_sink(std::shared_ptr<Sink> sink);
    bool has_sinks() const;
    void clear_sinks();

    void log(Level level, const QString &message) const;
    void debug(const QString &message) const { log(Level::Debug, message); }
    void info(const QString &message) const { log(Level::Info, message); }
    void warning(const QString &message) const { log(Level::Warning, message); }
    void error(const QString &message) const { log(Level::Error, message); }
    void critical(const QString &message) const { log(Level::Critical, message); }

private:
    const std::string name_;
};

// The logger of that dotted name, created on first use; it lives until the process ends.
Logger &logger(std::string_view name);

}  // namespace dikto::log
