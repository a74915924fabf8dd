#include "core/inject/default_ladder_backends.h"

#include "core/inject/clipboard/clipboard_backend.h"

// Each platform's rungs are built only on that platform (sources.cmake).
#if defined(_WIN32)
#include "core/inject/windows/win32_foreground_input.h"
#include "core/inject/windows/windows_paste_backend.h"
#elif defined(__APPLE__)
#include "core/inject/macos/macos_paste_backend.h"
#include "core/inject/macos/quartz_accessibility_paste.h"
#else
#include "core/inject/linux/ibus_backend.h"
#include "core/inject/linux/remote_desktop_backend.h"
#include "core/inject/linux/wtype_backend.h"
#include "core/inject/linux/x11_keyboard_state.h"
#include "core/inject/linux/xdotool_backend.h"
#include "core/inject/linux/ydotool_backend.h"
#include "core/platform/session_type.h"
#endif

namespace dikto {

InjectionLadder::Backends default_ladder_backends(NotifyFn notify) {
    InjectionLadder::Backends backends;
#if defined(_WIN32)
    backends.push_back(std::make_shared<WindowsPasteBackend>(win32_foreground_input()));
#elif defined(__APPLE__)
    backends.push_back(std::make_shared<MacOSPasteBackend>(quartz_accessibility_paste()));
#else
    if (session_type() == QLatin1String("x11")) {
        backends.push_back(std::make_shared<XdotoolBackend>());
    } else {
        backends.push_back(std::make_shared<YdotoolBackend>());
        backends.push_back(std::make_shared<RemoteDesktopBackend>());
        backends.push_back(std::make_shared<IBusBackend>());
        backends.push_back(std::make_shared<WtypeBackend>());
        backends.push_back(std::make_shared<XdotoolBackend>());
    }
#endif
    backends.push_back(std::make_shared<ClipboardBackend>(std::move(notify)));
    return backends;
}

#if defined(_WIN32) || defined(__APPLE__)
InjectionLadder::ModifierProbe default_modifier_probe() {
    return {};
}

QString default_focused_window_class() {
    return {};
}
#else
namespace {

bool x11_can_tell() {
    return !is_wayland_session() && !qEnvironmentVariableIsEmpty("DISPLAY");
}

}  // namespace

InjectionLadder::ModifierProbe default_modifier_probe() {
    return []() -> std::optional<bool> {
        return x11_can_tell() ? x11::modifier_held() : std::nullopt;
    };
}

QString default_focused_window_class() {
    return x11_can_tell() ? x11::focused_window_class() : QString();
}
#endif

}  // namespace dikto
