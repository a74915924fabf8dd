// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/hotkeys/double_tap_detector.h"
#include "core/hotkeys/linux/input_device_layer.h"

namespace dikto {

inline constexpr double EVDEV_RESCAN_INTERVAL_S = 2.0;

// The evdev backend's reader loop: keeps every device with key events open, feeds their key
// presses and releases to one double-tap detector and calls on_toggle for each double tap.
// Devices that fail to read are dropped and picked up again by the next rescan. Runs on one
// thread, which alone uses the devices and the detector; closes every device before run()
// returns.
class EvdevReader {
public:
    EvdevReader(std::shared_ptr<InputDeviceLayer> devices, const QString &modifier,
                std::function<void()> on_toggle);
    ~EvdevReader();
    EvdevReader(const EvdevReader &) = delete;
    EvdevReader &operator=(const EvdevReader &) = delete;

    // Reads until stop_requested is set; notices it within one round (at most about 0.2 s).
    void run(const std::atomic<bool> &stop_requested);

private:
    void synchronise();
    void read_round();
    // False when the device failed and must be dropped.
    bool read_device(int descriptor, double now);
    void close_all();

    const std::shared_ptr<InputDeviceLayer> devices_;
    const QSet<int> modifier_codes_;
    const std::function<void()> on_toggle_;
    DoubleTapDetector detector_;
    std::map<std::string, int> open_;  // device path → descriptor
};

}  // namespace dikto
