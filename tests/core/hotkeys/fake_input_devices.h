// SPDX-License-Identifier: MIT
#pragma once

#include <linux/input.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/hotkeys/linux/input_device_layer.h"

namespace dikto::testing {

// Input devices made of socket pairs: the backend reads one end as it would read a device and
// the test writes kernel input events into the other. Unplugging closes the test's end, which the
// reader sees as a device gone.
class FakeInputDevices : public InputDeviceLayer {
public:
    ~FakeInputDevices() override { close_test_ends(); }

    void plug(const std::string &path, bool key_events = true, bool denied = false) {
        std::lock_guard lock(mutex_);
        devices_[path] = {key_events, denied};
    }
    void unplug(const std::string &path) {
        std::lock_guard lock(mutex_);
        devices_.erase(path);
        close_test_end(path);
    }
    // Writes the events into the device's most recent opening; false when nobody holds it open.
    bool send(const std::string &path, const std::vector<input_event> &events) {
        std::lock_guard lock(mutex_);
        const auto found = test_ends_.find(path);
        return found != test_ends_.end() &&
               ::send(found->second, events.data(), events.size() * sizeof(input_event),
                      MSG_NOSIGNAL) > 0;
    }
    int openings(const std::string &path) {
        std::lock_guard lock(mutex_);
        return openings_[path];
    }
    // Whether the backend holds the device's most recent opening.
    bool held_open(const std::string &path) {
        std::lock_guard lock(mutex_);
        const auto found = test_ends_.find(path);
        if (found == test_ends_.end()) {
            return false;
        }
        pollfd end{found->second, 0, 0};
        return ::poll(&end, 1, 0) == 0;
    }
    void close_test_ends() {
        std::lock_guard lock(mutex_);
        for (const auto &[path, descriptor] : test_ends_) {
            ::close(descriptor);
        }
        test_ends_.clear();
    }

    std::vector<std::string> list_devices() override {
        std::lock_guard lock(mutex_);
        std::vector<std::string> paths;
        for (const auto &[path, device] : devices_) {
            paths.push_back(path);
        }
        return paths;
    }
    int open_device(const std::string &path) override {
        std::lock_guard lock(mutex_);
        const auto device = devices_.find(path);
        if (device == devices_.end()) {
            return -ENOENT;
        }
        if (device->second.denied) {
            return -EACCES;
        }
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) {
            return -errno;
        }
        close_test_end(path);
        test_ends_[path] = ends[1];
        key_events_[ends[0]] = device->second.key_events;
        ++openings_[path];
        return ends[0];
    }
    bool reports_key_events(int descriptor) override {
        std::lock_guard lock(mutex_);
        return key_events_[descriptor];
    }

private:
    struct Device {
        bool key_events;
        bool denied;
    };
    void close_test_end(const std::string &path) {
        const auto found = test_ends_.find(path);
        if (found != test_ends_.end()) {
            ::close(found->second);
            test_ends_.erase(found);
        }
    }

    std::mutex mutex_;  // guards everything below: the reader thread and the test both call in
    std::map<std::string, Device> devices_;
    std::map<std::string, int> test_ends_;
    std::map<int, bool> key_events_;  // by the backend's descriptor
    std::map<std::string, int> openings_;
};

inline input_event key(int code, int value) {
    input_event event{};
    event.type = EV_KEY;
    event.code = static_cast<__u16>(code);
    event.value = value;
    return event;
}

inline input_event sync_report() {
    input_event event{};
    event.type = EV_SYN;
    return event;
}

// A press and a release of the key, each followed by a sync report as a keyboard sends them.
inline std::vector<input_event> tap(int code) {
    return {key(code, 1), sync_report(), key(code, 0), sync_report()};
}

}  // namespace dikto::testing
