// SPDX-License-Identifier: MIT
#include "core/hotkeys/macos/quartz_event_tap.h"

#include <ApplicationServices/ApplicationServices.h>
#include <dlfcn.h>

#include <mutex>
#include <stdexcept>

namespace dikto {
namespace {

// The listen-access calls arrived with macOS 10.15; looked up so that older systems still start.
template <typename Function>
Function quartz_function(const char *name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

using AccessFunction = bool (*)();

class QuartzEventTap : public EventTapLayer {
public:
    bool can_check_listen_access() override {
        return quartz_function<AccessFunction>("CGPreflightListenEventAccess") != nullptr;
    }
    bool can_request_listen_access() override {
        return quartz_function<AccessFunction>("CGRequestListenEventAccess") != nullptr;
    }
    bool listen_access_granted() override {
        return quartz_function<AccessFunction>("CGPreflightListenEventAccess")();
    }
    void request_listen_access() override {
        quartz_function<AccessFunction>("CGRequestListenEventAccess")();
    }

    void run_tap(const Callbacks &callbacks) override {
        const CGEventMask mask = CGEventMaskBit(kCGEventKeyDown) | CGEventMaskBit(kCGEventKeyUp) |
                                 CGEventMaskBit(kCGEventFlagsChanged);
        Session session{this, &callbacks};
        CFMachPortRef tap =
            CGEventTapCreate(kCGSessionEventTap, kCGHeadInsertEventTap, kCGEventTapOptionListenOnly,
                             mask, &QuartzEventTap::on_event, &session);
        if (tap == nullptr) {
            throw std::runtime_error("macOS rejected the listen-only event tap");
        }
        session.tap = tap;
        CFRunLoopSourceRef source = CFMachPortCreateRunLoopSource(kCFAllocatorDefault, tap, 0);
        if (source == nullptr) {
            CFMachPortInvalidate(tap);
            CFRelease(tap);
            throw std::runtime_error("could not create Quartz run-loop source");
        }
        CFRunLoopRef run_loop = CFRunLoopGetCurrent();
        CFRunLoopAddSource(run_loop, source, kCFRunLoopCommonModes);
        CGEventTapEnable(tap, true);
        {
            const std::lock_guard lock(run_loop_mutex_);
            run_loop_ = run_loop;
        }
        callbacks.ready();
        // In slices, so that a stop arriving just before the loop runs is still seen.
        while (!callbacks.stop_requested()) {
            CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.5, false);
        }
        {
            const std::lock_guard lock(run_loop_mutex_);
            if (run_loop_ == run_loop) {
                run_loop_ = nullptr;
            }
        }
        CFRunLoopRemoveSource(run_loop, source, kCFRunLoopCommonModes);
        CFMachPortInvalidate(tap);
        CFRelease(source);
        CFRelease(tap);
    }

    void stop_run_loop() override {
        const std::lock_guard lock(run_loop_mutex_);
        if (run_loop_ != nullptr) {
            CFRunLoopStop(run_loop_);
            CFRunLoopWakeUp(run_loop_);
        }
    }

private:
    struct Session {
        QuartzEventTap *owner;
        const Callbacks *callbacks;
        CFMachPortRef tap = nullptr;
    };

    static CGEventRef on_event(CGEventTapProxy, CGEventType type, CGEventRef event, void *data) {
        auto *session = static_cast<Session *>(data);
        try {
            if (type == kCGEventTapDisabledByTimeout || type == kCGEventTapDisabledByUserInput) {
                if (session->tap != nullptr && session->callbacks->reenable()) {
                    CGEventTapEnable(session->tap, true);
                }
                return event;
            }
            session->callbacks->key(static_cast<std::uint32_t>(type),
                                    CGEventGetIntegerValueField(event, kCGKeyboardEventKeycode),
                                    static_cast<std::uint64_t>(CGEventGetFlags(event)));
        } catch (...) {
            // Swallowed: the tap must hand every event on.
        }
        return event;
    }

    // Guards run_loop_: set by the tap's thread, stopped from any thread.
    std::mutex run_loop_mutex_;
    CFRunLoopRef run_loop_ = nullptr;
};

}  // namespace

std::shared_ptr<EventTapLayer> quartz_event_tap() {
    return std::make_shared<QuartzEventTap>();
}

}  // namespace dikto
