// SPDX-License-Identifier: MIT
#include "core/platform/system_clipboard.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace dikto {

QClipboard *system_clipboard() {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return nullptr;
    }
    return QGuiApplication::clipboard();
}

bool set_clipboard(const QString &text) {
    QClipboard *clipboard = system_clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(text);
    return true;
}

}  // namespace dikto
