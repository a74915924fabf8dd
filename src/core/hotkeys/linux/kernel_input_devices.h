// SPDX-License-Identifier: MIT
#pragma once

#include "core/hotkeys/linux/input_device_layer.h"

namespace dikto {

// The kernel's event devices (`event*` under /dev/input), read directly.
class KernelInputDevices : public InputDeviceLayer {
public:
    explicit KernelInputDevices(std::string directory = "/dev/input")
        : directory_(std::move(directory)) {}

    std::vector<std::string> list_devices() override;
    int open_device(const std::string &path) override;
    bool reports_key_events(int descriptor) override;

private:
    const std::string directory_;
};

}  // namespace dikto
