// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/hotkeys/windows/hotkey_message_layer.h"

namespace dikto {

// The message queue and hot keys of user32, for the Windows hotkey backend.
std::shared_ptr<HotkeyMessageLayer> win32_hotkey_messages();

}  // namespace dikto
