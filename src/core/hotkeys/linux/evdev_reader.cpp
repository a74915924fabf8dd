// SPDX-License-Identifier: MIT
#include "core/hotkeys/linux/evdev_reader.h"

#include <linux/input.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "core/hotkeys/linux/modifier_key_codes.h"
#include "core/platform/monotonic_clock.h"

namespace dikto {
namespace {

constexpr int WAIT_FOR_INPUT_MS = 50;
constexpr auto IDLE_SLEEP = std::chrono::milliseconds(200);
// The detector only tells the modifier from every other key, so other keys need no name.
const QString MODIFIER = QStringLiteral("mod");

}  // namespace

EvdevReader::EvdevReader(std::shared_ptr<InputDeviceLayer> devices, const QString &modifier,
                         std::function<void()> on_toggle)
    : devices_(std::move(devices)),
      modifier_codes_(modifier_key_codes(modifier)),
      on_toggle_(std::move(on_toggle)),
      detector_(MODIFIER) {}

EvdevReader::~EvdevReader() {
    close_all();
}

void EvdevReader::run(const std::atomic<bool> &stop_requested) {
    synchronise();
    double last_rescan = monotonic_seconds();
    while (!stop_requested) {
        if (open_.empty()) {
            std::this_thread::sleep_for(IDLE_SLEEP);
        }
        read_round();
        const double now = monotonic_seconds();
        if (now - last_rescan > EVDEV_RESCAN_INTERVAL_S) {
            last_rescan = now;
            synchronise();
        }
    }
    close_all();
}

void EvdevReader::synchronise() {
    const std::vector<std::string> listed = devices_->list_devices();
    const std::set<std::string> present(listed.begin(), listed.end());
    for (auto device = open_.begin(); device != open_.end();) {
        if (present.contains(device->first)) {
            ++device;
        } else {
            ::close(device->second);
            device = open_.erase(device);
        }
    }
    for (const std::string &path : listed) {
        if (open_.contains(path)) {
            continue;
        }
        const int descriptor = devices_->open_device(path);
        if (descriptor < 0) {
            continue;
        }
        if (devices_->reports_key_events(descriptor)) {
            open_[path] = descriptor;
        } else {
            ::close(descriptor);
        }
    }
}

void EvdevReader::read_round() {
    if (open_.empty()) {
        return;
    }
    std::vector<pollfd> waiting;
    std::vector<std::string> paths;
    for (const auto &[path, descriptor] : open_) {
        waiting.push_back({descriptor, POLLIN, 0});
        paths.push_back(path);
    }
    if (::poll(waiting.data(), waiting.size(), WAIT_FOR_INPUT_MS) <= 0) {
        return;
    }
    // Every event of a round shares one time; the kernel's timestamps are not used.
    const double now = monotonic_seconds();
    for (std::size_t index = 0; index < waiting.size(); ++index) {
        if (waiting[index].revents == 0) {
            continue;
        }
        if (!read_device(waiting[index].fd, now)) {
            ::close(waiting[index].fd);
            open_.erase(paths[index]);
        }
    }
}

bool EvdevReader::read_device(int descriptor, double now) {
    input_event events[64];
    while (true) {
        const ssize_t size = ::read(descriptor, events, sizeof(events));
        if (size < 0) {
            return errno == EAGAIN || errno == EINTR;
        }
        if (size == 0) {
            return false;  // the device went away
        }
        for (std::size_t index = 0; index < size / sizeof(input_event); ++index) {
            const input_event &event = events[index];
            if (event.type != EV_KEY || (event.value != 0 && event.value != 1)) {
                continue;
            }
            const QString key = modifier_codes_.contains(event.code) ? MODIFIER : QString();
            if (detector_.feed(key, event.value == 1, now)) {
                on_toggle_();
            }
        }
    }
}

void EvdevReader::close_all() {
    for (const auto &[path, descriptor] : open_) {
        ::close(descriptor);
    }
    open_.clear();
}

}  // namespace dikto
