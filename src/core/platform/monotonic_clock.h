#pragma once

#include <chrono>
#include <functional>

namespace dikto {

// Seconds on the monotonic clock.
inline double monotonic_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

using MonotonicClock = std::function<double()>;

}  // namespace dikto
