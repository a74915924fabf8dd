// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dikto {

// An application as macOS names it: its bundle identifier (empty when it has none) and its
// process identifier.
struct RunningApplication {
    std::string bundle_id;
    std::int64_t process_id = 0;
    bool operator==(const RunningApplication &) const = default;
};

// The role and subrole of the focused accessibility element.
struct FocusedRole {
    std::string role;
    std::string subrole;
    bool operator==(const FocusedRole &) const = default;
};

// What the macOS paste rung needs of the system: the Accessibility permission for posting events,
// the frontmost application, the focused element's role and a synthetic Command+V; tests script
// it. Calls that fail throw std::runtime_error with the reason.
class AccessibilityPasteLayer {
public:
    virtual ~AccessibilityPasteLayer() = default;

    virtual bool can_check_post_access() = 0;
    virtual bool can_request_post_access() = 0;
    virtual bool post_access_granted() = 0;
    // Shows the system's question when it has not been answered.
    virtual void request_post_access() = 0;

    // None when no application is frontmost.
    virtual std::optional<RunningApplication> frontmost_application() = 0;
    virtual std::int64_t own_process_id() = 0;
    // None when the focused element or one of its attributes cannot be read.
    virtual std::optional<FocusedRole> focused_role() = 0;
    // Posts key down and key up of V with the Command flag at the HID event tap.
    virtual void post_command_v() = 0;
};

}  // namespace dikto
