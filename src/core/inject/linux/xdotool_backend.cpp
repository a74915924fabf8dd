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
    const auto name = [](KeyCap cap) {
        switch (cap) {
            case KeyCap::Ctrl:
                return QStringLiteral("ctrl");
            case KeyCap::Shift:
                return QStringLiteral("shift");
            case KeyCap::Insert:
                return QStringLiteral("Insert");
            case KeyCap::V:
                break;
        }
        return QStringLiteral("v");
    };
    const PasteKeystroke keystroke = paste_keystroke(key);
    QStringList keys;
    for (const KeyCap modifier : keystroke.modifiers) {
        keys << name(modifier);
    }
    keys << name(keystroke.key);
    return Command{QStringLiteral("xdotool"),
                   {QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                    keys.join(QLatin1Char('+'))}};
}

}  // namespace dikto
