// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace dikto {

// Quartz's listen-only keyboard tap and the Input Monitoring permission it needs, as the macOS
// hotkey backend uses them; tests script it. Calls that fail throw std::runtime_error with the
// reason.
class EventTapLayer {
public:
    struct Callbacks {
        // A key down, key up or flags-changed event; runs on the tap's thread.
        std::function<void(std::uint32_t type, std::int64_t key_code, std::uint64_t flags)> key;
        // macOS disabled the tap (time-out or user input): whether to enable it again.
        std::function<bool()> reenable;
        // The tap is installed and enabled; the run loop starts right after.
        std::function<void()> ready;
        // Whether a stop came before the run loop started; then it is not run.
        std::function<bool()> stop_requested;
    };

    virtual ~EventTapLayer() = default;

    // Whether this system can check and request listen access at all.
    virtual bool can_check_listen_access() = 0;
    virtual bool can_request_listen_access() = 0;
    virtual bool listen_access_granted() = 0;
    // Shows the system's question when it has not been answered.
    virtual void request_listen_access() = 0;

    // On the calling thread: creates the tap and its run-loop source, then runs the run loop until
    // stop_run_loop(); cleans up on the way out. Throws when the tap cannot be created.
    virtual void run_tap(const Callbacks &callbacks) = 0;
    // From any thread: stops the run loop of run_tap, if one is running. Errors are ignored.
    virtual void stop_run_loop() = 0;
};

}  // namespace dikto
