// SPDX-License-Identifier: MIT
#pragma once

#include "core/hotkeys/hotkey_manager.h"

namespace dikto {

class SettingsService;

// This platform's backends in the order they are tried, carrying the combos of the settings.
HotkeyManager::Backends default_hotkey_backends(const SettingsService &settings);

}  // namespace dikto
