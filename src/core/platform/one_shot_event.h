// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace dikto {

// A flag one thread sets and another waits for, with a time limit; reset makes it unset again.
class OneShotEvent {
public:
    void set() {
        {
            const std::lock_guard lock(mutex_);
            set_ = true;
        }
        changed_.notify_all();
    }
    void reset() {
        const std::lock_guard lock(mutex_);
        set_ = false;
    }
    bool is_set() const {
        const std::lock_guard lock(mutex_);
        return set_;
    }
    // True when the event was set before the time ran out.
    bool wait_for(std::chrono::duration<double> limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return set_; });
    }

private:
    // Guards set_, which the waiting thread reads and the setting thread writes.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

}  // namespace dikto
