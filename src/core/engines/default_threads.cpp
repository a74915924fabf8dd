#include "core/engines/default_threads.h"

#include <algorithm>
#include <thread>

namespace dikto::engines {

namespace {
constexpr unsigned ASSUMED_PROCESSOR_COUNT = 4;
}

int threads_for_processor_count(unsigned processor_count) {
    const unsigned count = processor_count == 0 ? ASSUMED_PROCESSOR_COUNT : processor_count;
    return std::max(1, static_cast<int>(count) - 1);
}

int default_threads() {
    return threads_for_processor_count(std::thread::hardware_concurrency());
}

}  // namespace dikto::engines
