#include "core/inject/linux/ydotool_backend.h"

#include <QFileInfo>

#include <unistd.h>

#include <vector>

#include "core/inject/clipboard/clipboard.h"

namespace dikto {
namespace {

// Linux input event codes.
constexpr int KEY_LEFTCTRL = 29;
constexpr int KEY_LEFTSHIFT = 42;
constexpr int KEY_V = 47;
constexpr int KEY_INSERT = 110;

// The key events of the paste keys: modifiers down, the key tapped, modifiers up in reverse.
QStringList paste_key_events(PasteKey key) {
    std::vector<int> modifiers{KEY_LEFTCTRL};
    int final_key = KEY_V;
    if (key == PasteKey::CtrlShiftV) {
        modifiers = {KEY_LEFTCTRL, KEY_LEFTSHIFT};
    } else if (key == PasteKey::ShiftInsert) {
        modifiers = {KEY_LEFTSHIFT};
        final_key = KEY_INSERT;
    }
    const auto event = [](int code, int pressed) {
        return QStringLiteral("%1:%2").arg(code).arg(pressed);
    };
    QStringList events;
    for (const int modifier : modifiers) {
        events << event(modifier, 1);
    }
    events << event(final_key, 1) << event(final_key, 0);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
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
