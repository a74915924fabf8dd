// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "core/inject/macos/accessibility_paste_layer.h"

namespace dikto {

// The frontmost application of the shared workspace; none when there is none.
std::optional<RunningApplication> appkit_frontmost_application();
// This process's identifier as AppKit knows it.
std::int64_t appkit_own_process_id();

}  // namespace dikto
