#pragma once

#include <mutex>

#include "core/log/log.h"

namespace dikto::log {

// Writes each record as one line to standard error.
class ConsoleSink : public Sink {
public:
    void write(const Record &record) override;

private:
    std::mutex mutex_;  // keeps lines from different threads whole
};

}  // namespace dikto::log
