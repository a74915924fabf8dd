// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace dikto {

// How the evdev backend finds and opens input event devices; tests put a fake behind it. A
// device, once open, is a descriptor that yields the kernel's `struct input_event` records and is
// read and closed with the ordinary calls.
class InputDeviceLayer {
public:
    virtual ~InputDeviceLayer() = default;

    // The event devices the user may open, by path.
    virtual std::vector<std::string> list_devices() = 0;
    // A read-only, non-blocking, close-on-exec descriptor, or minus the errno value.
    virtual int open_device(const std::string &path) = 0;
    // Whether the open device reports key events (EV_KEY).
    virtual bool reports_key_events(int descriptor) = 0;
};

}  // namespace dikto
