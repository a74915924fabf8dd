// SPDX-License-Identifier: MIT
#include "core/hotkeys/default_hotkey_backends.h"

#include "core/hotkeys/combo.h"
#include "core/settings/settings_service.h"

// Each platform's backends are built only on that platform (sources.cmake).
#if defined(_WIN32)
#include "core/hotkeys/windows/win32_hotkey_messages.h"
#include "core/hotkeys/windows/windows_hotkey_backend.h"
#elif defined(__APPLE__)
#include "core/hotkeys/macos/macos_hotkey_backend.h"
#include "core/hotkeys/macos/quartz_event_tap.h"
#else
#include "core/hotkeys/linux/evdev_hotkey_backend.h"
#include "core/hotkeys/linux/portal_hotkey_backend.h"
#include "core/hotkeys/linux/x11_hotkey_backend.h"
#endif

namespace dikto {

// The portal comes first on X11 sessions too: when the desktop provides it, it is the sanctioned
// path.
HotkeyManager::Backends default_hotkey_backends(const SettingsService &settings) {
    const QString toggle = settings.hotkey_toggle_value();
#if defined(_WIN32)
    return {new WindowsHotkeyBackend(toggle, win32_hotkey_messages())};
#elif defined(__APPLE__)
    return {new MacOSHotkeyBackend(settings.macos_fallback_hotkey_value(),
                                   settings.macos_double_tap_enabled_value(), quartz_event_tap())};
#else
    const QString push_to_talk = settings.hotkey_ptt_value();
    return {new PortalHotkeyBackend(portal_trigger(toggle), portal_trigger(push_to_talk)),
            new X11HotkeyBackend(toggle, push_to_talk),
            new EvdevHotkeyBackend(settings.evdev_modifier_value())};
#endif
}

}  // namespace dikto
