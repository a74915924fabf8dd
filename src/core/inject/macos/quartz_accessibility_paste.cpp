// SPDX-License-Identifier: MIT
#include "core/inject/macos/quartz_accessibility_paste.h"

#include <ApplicationServices/ApplicationServices.h>
#include <dlfcn.h>

#include <stdexcept>

#include "core/inject/macos/appkit_applications.h"

namespace dikto {
namespace {

constexpr CGKeyCode V_KEY_CODE = 9;

using AccessFunction = bool (*)();

// The post-access calls arrived with macOS 10.15; looked up so that older systems still start.
AccessFunction quartz_access_function(const char *name) {
    return reinterpret_cast<AccessFunction>(dlsym(RTLD_DEFAULT, name));
}

// The text of a string attribute of an element, none when it cannot be read.
std::optional<std::string> string_attribute(AXUIElementRef element, CFStringRef attribute) {
    CFTypeRef value = nullptr;
    if (AXUIElementCopyAttributeValue(element, attribute, &value) != kAXErrorSuccess ||
        value == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (CFGetTypeID(value) == CFStringGetTypeID()) {
        char buffer[256] = {};
        if (CFStringGetCString(static_cast<CFStringRef>(value), buffer, sizeof buffer,
                               kCFStringEncodingUTF8)) {
            text = buffer;
        }
    }
    CFRelease(value);
    return text;
}

void post_key(CGKeyCode key, bool down) {
    CGEventRef event = CGEventCreateKeyboardEvent(nullptr, key, down);
    if (event == nullptr) {
        throw std::runtime_error("could not create a keyboard event");
    }
    CGEventSetFlags(event, kCGEventFlagMaskCommand);
    CGEventPost(kCGHIDEventTap, event);
    CFRelease(event);
}

class QuartzAccessibilityPaste : public AccessibilityPasteLayer {
public:
    bool can_check_post_access() override {
        return quartz_access_function("CGPreflightPostEventAccess") != nullptr;
    }
    bool can_request_post_access() override {
        return quartz_access_function("CGRequestPostEventAccess") != nullptr;
    }
    bool post_access_granted() override {
        return quartz_access_function("CGPreflightPostEventAccess")();
    }
    void request_post_access() override { quartz_access_function("CGRequestPostEventAccess")(); }

    std::optional<RunningApplication> frontmost_application() override {
        return appkit_frontmost_application();
    }
    std::int64_t own_process_id() override { return appkit_own_process_id(); }

    std::optional<FocusedRole> focused_role() override {
        AXUIElementRef system_wide = AXUIElementCreateSystemWide();
        if (system_wide == nullptr) {
            return std::nullopt;
        }
        CFTypeRef focused = nullptr;
        const AXError error =
            AXUIElementCopyAttributeValue(system_wide, kAXFocusedUIElementAttribute, &focused);
        CFRelease(system_wide);
        if (error != kAXErrorSuccess || focused == nullptr) {
            return std::nullopt;
        }
        const auto element = static_cast<AXUIElementRef>(focused);
        const auto role = string_attribute(element, kAXRoleAttribute);
        const auto subrole = string_attribute(element, kAXSubroleAttribute);
        CFRelease(focused);
        if (!role || !subrole) {
            return std::nullopt;
        }
        return FocusedRole{*role, *subrole};
    }

    void post_command_v() override {
        post_key(V_KEY_CODE, true);
        post_key(V_KEY_CODE, false);
    }
};

}  // namespace

std::shared_ptr<AccessibilityPasteLayer> quartz_accessibility_paste() {
    return std::make_shared<QuartzAccessibilityPaste>();
}

}  // namespace dikto
