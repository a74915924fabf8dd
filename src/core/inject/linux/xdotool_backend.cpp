#include "core/inject/linux/xdotool_backend.h"

#include "core/platform/session_type.h"

namespace dikto {

BackendStatus XdotoolBackend::probe() {
    if (is_wayland_session()) {
        return BackendStatus::unavailable(QStringLiteral(
            QT_TRANSLATE_NOOP("BackendStatus", "Wayland session (xdotool is X11-only)")));
    }
    if (qEnvironmentVariable("DISPLAY").isEmpty()) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "no X11 display")));
    }
    if (!is_on_path(QStringLiteral("xdotool"))) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "xdotool is not installed")),
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Install the xdotool package.")));
    }
    return BackendStatus::ready(QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "X11 session")));
}

TypingRung::Command XdotoolBackend::typing_command(const QString &text) const {
    return {
        QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--clearmodifiers"), QStringLiteral("--"), text}};
}

std::optional<TypingRung::Command> XdotoolBackend::paste_command(PasteKey key) const {
    QString keys = QStringLiteral("ctrl+v");
    if (key == PasteKey::CtrlShiftV) {
        keys = QStringLiteral("ctrl+shift+v");
    } else if (key == PasteKey::ShiftInsert) {
        keys = QStringLiteral("shift+Insert");
    }
    return Command{QStringLiteral("xdotool"),
                   {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}};
}

}  // namespace dikto
