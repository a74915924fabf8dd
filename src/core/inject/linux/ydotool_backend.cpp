#include "core/inject/linux/ydotool_backend.h"

#include <QFileInfo>

#include <unistd.h>

#include "core/inject/clipboard/clipboard.h"

namespace dikto {
namespace {

// The Linux input event code of each key.
int event_code(KeyCap cap) {
    switch (cap) {
        case KeyCap::Ctrl:
            return 29;  // KEY_LEFTCTRL
        case KeyCap::Shift:
            return 42;  // KEY_LEFTSHIFT
        case KeyCap::Insert:
            return 110;  // KEY_INSERT
        case KeyCap::V:
            break;
    }
    return 47;  // KEY_V
}

// The key events of the paste keys: modifiers down, the key tapped, modifiers up in reverse.
QStringList paste_key_events(PasteKey key) {
    const auto event = [](KeyCap cap, int pressed) {
        return QStringLiteral("%1:%2").arg(event_code(cap)).arg(pressed);
    };
    const PasteKeystroke keystroke = paste_keystroke(key);
    QStringList events;
    for (const KeyCap modifier : keystroke.modifiers) {
        events << event(modifier, 1);
    }
    events << event(keystroke.key, 1) << event(keystroke.key, 0);
    for (auto modifier = keystroke.modifiers.rbegin(); modifier != keystroke.modifiers.rend();
         ++modifier) {
        events << event(*modifier, 0);
    }
    return events;
}

}  // namespace

QString YdotoolBackend::socket_path() {
    const QString configured = qEnvironmentVariable("YDOTOOL_SOCKET");
    if (!configured.isEmpty()) {
        return configured;
    }
    return QStringLiteral("/run/user/%1/.ydotool_socket").arg(getuid());
}

BackendStatus YdotoolBackend::probe() {
    if (!is_on_path(QStringLiteral("ydotool"))) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "ydotool is not installed")),
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Install the ydotool package.")));
    }
    if (!QFileInfo::exists(socket_path())) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "ydotoold is not running")),
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus",
                                             "Enable it: systemctl --user enable --now "
                                             "ydotool.service (or start ydotoold manually).")));
    }
    return BackendStatus::ready(
        QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "ydotoold socket present")));
}

bool YdotoolBackend::inject(const QString &text) {
    if (!prepare_clipboard_for_paste(text)) {
        return false;
    }
    return runner_->run(QStringLiteral("ydotool"),
                        QStringList{QStringLiteral("key")} + paste_key_events(paste_key.key),
                        COMMAND_TIMEOUT) == CommandOutcome::succeeded;
}

}  // namespace dikto
