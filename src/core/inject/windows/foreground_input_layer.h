// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dikto {

inline constexpr unsigned VK_CONTROL_KEY = 17;
inline constexpr unsigned VK_V_KEY = 86;

// One synthetic key event for SendInput.
struct KeyStroke {
    unsigned virtual_key = 0;
    bool key_up = false;
    bool operator==(const KeyStroke &) const = default;
};

// The foreground window, process identity and synthetic keyboard input of Windows, as the
// Windows paste rung uses them; tests script it. Calls that fail throw std::runtime_error.
class ForegroundInputLayer {
public:
    virtual ~ForegroundInputLayer() = default;

    // Why the user-interface library cannot be used, or none when it can.
    virtual std::optional<std::string> unavailable_reason() = 0;
    // The foreground window's handle, 0 when no window is in front.
    virtual std::uintptr_t foreground_window() = 0;
    // The id of the process that owns the window, 0 when unknown.
    virtual std::uint32_t window_process_id(std::uintptr_t window) = 0;
    virtual std::uint32_t own_process_id() = 0;
    // Inserts the keystrokes into the input stream as one batch; how many were inserted.
    virtual unsigned send_keys(const std::vector<KeyStroke> &keys) = 0;
};

}  // namespace dikto
