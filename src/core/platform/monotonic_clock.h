#pragma once

#include <chrono>
#include <functional>

namespace dikto {

// Seconds on a clock that never jumps; only differences mean anything.
inline double monotonic_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A source of monotonic seconds; tests pass their own to control time.
using MonotonicClock = std::function<double()>;

}  // namespace dikto
