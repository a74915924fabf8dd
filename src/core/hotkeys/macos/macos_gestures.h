// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

#include "core/hotkeys/double_tap_detector.h"

namespace dikto {

inline constexpr std::uint64_t QUARTZ_SHIFT_FLAG = 0x20000;
inline constexpr std::uint64_t QUARTZ_CONTROL_FLAG = 0x40000;
inline constexpr std::uint64_t QUARTZ_OPTION_FLAG = 0x80000;
inline constexpr std::uint64_t QUARTZ_COMMAND_FLAG = 0x100000;
inline constexpr std::uint64_t SHORTCUT_MODIFIER_MASK =
    QUARTZ_SHIFT_FLAG | QUARTZ_CONTROL_FLAG | QUARTZ_OPTION_FLAG | QUARTZ_COMMAND_FLAG;

inline constexpr std::uint32_t QUARTZ_KEY_DOWN = 10;
inline constexpr std::uint32_t QUARTZ_KEY_UP = 11;
inline constexpr std::uint32_t QUARTZ_FLAGS_CHANGED = 12;
inline constexpr std::int64_t LEFT_COMMAND_KEY_CODE = 55;

// The fallback combo as Quartz reports it: exactly these modifier flags and this key code.
struct MacOSChord {
    std::uint64_t flags = 0;
    std::int64_t key_code = 0;
    bool operator==(const MacOSChord &) const = default;
};

// At least one of shift, ctrl (control), alt (option), cmd (command, super) and exactly one key
// of the ANSI layout's letters, digits, space, tab, return/enter or escape/esc; otherwise none.
std::optional<MacOSChord> parse_macos_combo(const QString &combo);

// Recognises the two macOS toggle gestures from the keyboard events of a listen-only tap: a clean
// double tap of the left Command key and the fallback combo. A letter pressed while Command is
// down, or another modifier held while Command goes down or up, spoils the tap; modifiers pressed
// on their own do not. The fallback fires once per press and only with exactly its modifiers.
class MacOSGestures {
public:
    MacOSGestures(bool double_tap_enabled, std::optional<MacOSChord> fallback);

    // One tap event at `now` (monotonic seconds); true means one toggle.
    bool feed(std::uint32_t type, std::int64_t key_code, std::uint64_t flags, double now);

private:
    bool feed_command(std::uint64_t flags, double now);

    DoubleTapDetector double_tap_{QStringLiteral("cmd")};
    const bool double_tap_enabled_;
    const std::optional<MacOSChord> fallback_;
    bool fallback_down_ = false;
    QSet<std::int64_t> command_keys_down_;
    bool foreign_seen_ = false;  // another key or modifier during the current Command press
};

}  // namespace dikto
