#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/log/log.h"

namespace dikto::testing {

// Keeps the records of one logger while it exists; any thread may log meanwhile.
class LogCapture : public log::Sink {
public:
    explicit LogCapture(const char *logger) : logger_(log::logger(logger)) {
        logger_.add_sink(std::shared_ptr<log::Sink>(this, [](log::Sink *) {}));
    }
    ~LogCapture() override { logger_.clear_sinks(); }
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

private:
    log::Logger &logger_;
    std::mutex lock_;  // guards records_
    std::vector<log::Record> records_;
};

}  // namespace dikto::testing
