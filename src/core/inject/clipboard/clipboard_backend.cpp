#include "core/inject/clipboard/clipboard_backend.h"

#include <QCoreApplication>

#include "core/inject/clipboard/clipboard.h"

namespace dikto {

BackendStatus ClipboardBackend::probe() {
#ifdef Q_OS_MACOS
    return BackendStatus::ready(QStringLiteral(
        QT_TRANSLATE_NOOP("BackendStatus", "macOS default — transcript is copied for Command+V")));
#else
    return BackendStatus::ready(
        QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "fallback — text is copied, you paste")));
#endif
}

bool ClipboardBackend::inject(const QString &text) {
    if (!set_clipboard(text)) {
        return false;
    }
    if (notify_) {
#ifdef Q_OS_MACOS
        const QString body = QCoreApplication::translate("Inject", "Paste with Command+V.");
#else
        const QString body = paste_instruction(paste_key);
#endif
        notify_(QCoreApplication::translate("Inject", "Text copied to clipboard"), body);
    }
    return true;
}

}  // namespace dikto
