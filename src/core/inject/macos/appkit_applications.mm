// SPDX-License-Identifier: MIT
#include "core/inject/macos/appkit_applications.h"

#import <AppKit/AppKit.h>

namespace dikto {

std::optional<RunningApplication> appkit_frontmost_application() {
    @autoreleasepool {
        NSRunningApplication *application = [[NSWorkspace sharedWorkspace] frontmostApplication];
        if (application == nil) {
            return std::nullopt;
        }
        NSString *bundle_id = application.bundleIdentifier;
        return RunningApplication{
            bundle_id != nil ? std::string(bundle_id.UTF8String) : std::string(),
            static_cast<std::int64_t>(application.processIdentifier)};
    }
}

std::int64_t appkit_own_process_id() {
    @autoreleasepool {
        return static_cast<std::int64_t>(
            [NSRunningApplication currentApplication].processIdentifier);
    }
}

}  // namespace dikto
