// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/hotkeys/macos/event_tap_layer.h"

namespace dikto {

// The listen-only keyboard tap of Quartz (ApplicationServices), for the macOS hotkey backend.
std::shared_ptr<EventTapLayer> quartz_event_tap();

}  // namespace dikto
