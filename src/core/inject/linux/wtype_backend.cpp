#include "core/inject/linux/wtype_backend.h"

#include "core/platform/session_type.h"

namespace dikto {

BackendStatus WtypeBackend::probe() {
    if (!is_wayland_session()) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "not a Wayland session")));
    }
    if (!is_on_path(QStringLiteral("wtype"))) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "wtype is not installed")),
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Install the wtype package.")));
    }
    return BackendStatus::degraded(QStringLiteral(
        QT_TRANSLATE_NOOP("BackendStatus", "works on wlroots compositors only (not KWin/Mutter)")));
}

// Without a short pause the compositor often drops the first keystroke while it installs wtype's
// keymap.
TypingRung::Command WtypeBackend::typing_command(const QString &text) const {
    return {QStringLiteral("wtype"),
            {QStringLiteral("-s"), QStringLiteral("10"), QStringLiteral("--"), text}};
}

// A paste needs the selection set first, and a compositor gives it only to a client with the
// keyboard focus, which dikto never has while the user dictates into another window.
std::optional<TypingRung::Command> WtypeBackend::paste_command(PasteKey) const {
    return std::nullopt;
}

}  // namespace dikto
