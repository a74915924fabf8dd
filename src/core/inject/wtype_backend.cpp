#include "core/inject/wtype_backend.h"

#include "core/platform/session_type.h"

namespace dikto {

BackendStatus WtypeBackend::probe() {
    if (session_type() != QLatin1String("wayland")) {
        return BackendStatus::unavailable(QStringLiteral("not a Wayland session"));
    }
    if (!is_on_path(QStringLiteral("wtype"))) {
        return BackendStatus::unavailable(QStringLiteral("wtype is not installed"),
                                          QStringLiteral("Install the wtype package."));
    }
    return BackendStatus::degraded(
        QStringLiteral("works on wlroots compositors only (not KWin/Mutter)"));
}

bool WtypeBackend::inject(const QString &text) {
    // Without a short pause the compositor often drops the first keystroke while it installs
    // wtype's keymap.
    return runner_->run(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("10"),
                                                  QStringLiteral("--"), as_argument(text)});
}

}  // namespace dikto
