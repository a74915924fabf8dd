// SPDX-License-Identifier: MIT
#include "core/hotkeys/default_hotkey_backends.h"

#include "core/hotkeys/combo.h"
#include "core/hotkeys/linux/evdev_hotkey_backend.h"
#include "core/hotkeys/linux/portal_hotkey_backend.h"
#include "core/hotkeys/linux/x11_hotkey_backend.h"
#include "core/settings/settings_service.h"

namespace dikto {

// The portal comes first on X11 sessions too: when the desktop provides it, it is the sanctioned
// path.
HotkeyManager::Backends default_hotkey_backends(const SettingsService &settings) {
    const QString toggle = settings.hotkey_toggle_value();
    const QString push_to_talk = settings.hotkey_ptt_value();
    return {new PortalHotkeyBackend(portal_trigger(toggle), portal_trigger(push_to_talk)),
            new X11HotkeyBackend(toggle, push_to_talk),
            new EvdevHotkeyBackend(settings.evdev_modifier_value())};
}

}  // namespace dikto
