// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/inject/macos/accessibility_paste_layer.h"

namespace dikto {

// Quartz event posting and the Accessibility API (ApplicationServices), with AppKit for the
// applications, for the macOS paste rung.
std::shared_ptr<AccessibilityPasteLayer> quartz_accessibility_paste();

}  // namespace dikto
