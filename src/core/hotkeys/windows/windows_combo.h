// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace dikto {

inline constexpr unsigned MOD_ALT_BIT = 1;
inline constexpr unsigned MOD_CONTROL_BIT = 2;
inline constexpr unsigned MOD_SHIFT_BIT = 4;
inline constexpr unsigned MOD_WIN_BIT = 8;
inline constexpr unsigned HOTKEY_MODIFIER_MASK = 15;

// A combo as one Windows hot key: modifier bits and a virtual key code.
struct WindowsChord {
    unsigned modifiers = 0;
    unsigned virtual_key = 0;
    bool operator==(const WindowsChord &) const = default;
};

// At least one modifier and exactly one letter, digit, space, tab, enter/return or esc;
// "ctrl+alt+d" → (3, 68). Anything else (a bare key, a function key, two keys) gives none.
std::optional<WindowsChord> parse_windows_combo(const QString &combo);

// Whether a hot-key message's lParam (modifiers in the low word, key in the next) reports exactly
// this chord; an additional modifier is a different chord.
bool hotkey_message_matches(std::int64_t lparam, unsigned modifiers, unsigned virtual_key);

}  // namespace dikto
