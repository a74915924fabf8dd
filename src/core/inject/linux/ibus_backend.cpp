#include "core/inject/linux/ibus_backend.h"

#include "core/platform/command_runner.h"

namespace dikto {

BackendStatus IBusBackend::probe() {
    if (!is_on_path(QStringLiteral("ibus"))) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "IBus is not installed")),
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Install the ibus package.")));
    }
    return BackendStatus::unavailable(
        QStringLiteral(QT_TRANSLATE_NOOP(
            "BackendStatus",
            "Dikto's IBus engine is not implemented yet (arrives with the VM bring-up)")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "BackendStatus",
            "KDE: System Settings → Virtual Keyboard → \"IBus Wayland\" once available.")));
}

}  // namespace dikto
