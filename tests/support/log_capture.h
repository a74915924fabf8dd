#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/log/log.h"

namespace dikto::testing {

// Keeps the records of one logger while it exists; any thread may log meanwhile. Given a level,
// the logger takes it for that time and falls back to its ancestors' afterwards.
class LogCapture : public log::Sink {
public:
    explicit LogCapture(const char *logger, std::optional<log::Level> level = std::nullopt)
        : logger_(log::logger(logger)), sets_level_(level.has_value()) {
        if (sets_level_) {
            logger_.set_level(level);
        }
        logger_.add_sink(std::shared_ptr<log::Sink>(this, [](log::Sink *) {}));
    }
    ~LogCapture() override {
        logger_.clear_sinks();
        if (sets_level_) {
            logger_.set_level(std::nullopt);
        }
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    void write(const log::Record &record) override {
        std::lock_guard guard(lock_);
        records_.push_back(record);
    }
    std::vector<log::Record> records() {
        std::lock_guard guard(lock_);
        return records_;
    }
    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const log::Record &record : records()) {
            texts.push_back(record.message);
        }
        return texts;
    }
    // Records whose message starts with the prefix.
    std::vector<log::Record> starting_with(const std::string &prefix) {
        std::vector<log::Record> found;
        std::ranges::copy_if(records(), std::back_inserter(found), [&](const log::Record &record) {
            return record.message.starts_with(prefix);
        });
        return found;
    }

private:
    log::Logger &logger_;
    const bool sets_level_;
    std::mutex lock_;  // guards records_
    std::vector<log::Record> records_;
};

}  // namespace dikto::testing
