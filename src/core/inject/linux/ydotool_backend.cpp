#include "core/inject/linux/ydotool_backend.h"

#include <QFileInfo>

#include <unistd.h>

#include "core/inject/clipboard/clipboard.h"

namespace dikto {
namespace {

constexpr int KEY_LEFTCTRL = 29;
constexpr int KEY_V = 47;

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
    const auto key = [](int code, int pressed) {
        return QStringLiteral("%1:%2").arg(code).arg(pressed);
    };
    return runner_->run(QStringLiteral("ydotool"),
                        {QStringLiteral("key"), key(KEY_LEFTCTRL, 1), key(KEY_V, 1), key(KEY_V, 0),
                         key(KEY_LEFTCTRL, 0)},
                        COMMAND_TIMEOUT) == CommandOutcome::succeeded;
}

}  // namespace dikto
