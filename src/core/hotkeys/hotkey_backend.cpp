// SPDX-License-Identifier: MIT
#include "core/hotkeys/hotkey_backend.h"

namespace dikto {

void HotkeyBackend::set_status(const BackendStatus &status) {
    if (status == status_) {
        return;
    }
    status_ = status;
    emit statusChanged();
}

void HotkeyBackend::mark_failed(const QString &detail, const QString &fix_hint) {
    set_status(BackendStatus::unavailable(detail, fix_hint));
}

}  // namespace dikto
