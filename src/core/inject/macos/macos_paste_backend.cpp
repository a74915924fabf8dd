// SPDX-License-Identifier: MIT
#include "core/inject/macos/macos_paste_backend.h"

#include <stdexcept>

#include "core/inject/clipboard/clipboard.h"

namespace dikto {

const QString ACCESSIBILITY_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
    "BackendStatus",
    "Allow Dikto in System Settings → Privacy & Security → Accessibility, then re-check."));

MacOSPasteBackend::MacOSPasteBackend(std::shared_ptr<AccessibilityPasteLayer> system,
                                     PlatformKind platform, SetClipboard set_clipboard)
    : system_(std::move(system)),
      platform_(platform),
      set_clipboard_(set_clipboard ? std::move(set_clipboard)
                                   : SetClipboard(dikto::set_clipboard)) {}

BackendStatus MacOSPasteBackend::probe() {
    if (platform_ != PlatformKind::MacOS || !system_) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "macOS-only backend")));
    }
    try {
        if (!system_->can_check_post_access()) {
            return BackendStatus::unavailable(
                QStringLiteral(
                    QT_TRANSLATE_NOOP("BackendStatus", "Quartz cannot check Accessibility")),
                ACCESSIBILITY_HINT);
        }
        if (!system_->post_access_granted()) {
            return BackendStatus::unavailable(
                QStringLiteral(
                    QT_TRANSLATE_NOOP("BackendStatus", "Accessibility permission is not granted")),
                ACCESSIBILITY_HINT);
        }
        return BackendStatus::ready(QStringLiteral(
            QT_TRANSLATE_NOOP("BackendStatus", "Accessibility event posting is available")));
    } catch (const std::exception &error) {
        return BackendStatus::unavailable(
            QStringLiteral("Quartz is unavailable: %1").arg(QString::fromLocal8Bit(error.what())),
            ACCESSIBILITY_HINT);
    }
}

BackendStatus MacOSPasteBackend::request_access() {
    if (platform_ != PlatformKind::MacOS || !system_) {
        return probe();
    }
    try {
        if (!system_->can_request_post_access()) {
            return BackendStatus::unavailable(
                QStringLiteral(
                    QT_TRANSLATE_NOOP("BackendStatus", "Quartz cannot request Accessibility")),
                ACCESSIBILITY_HINT);
        }
        system_->request_post_access();
    } catch (const std::exception &error) {
        return BackendStatus::unavailable(QStringLiteral("Accessibility request failed: %1")
                                              .arg(QString::fromLocal8Bit(error.what())),
                                          ACCESSIBILITY_HINT);
    }
    return probe();
}

bool MacOSPasteBackend::own_window_is_active() const {
    if (!own_window_active_) {
        return false;
    }
    try {
        return own_window_active_();
    } catch (...) {
        return true;  // cannot tell: treat dikto as focused and paste nowhere
    }
}

std::optional<MacOSPasteTarget> MacOSPasteBackend::frontmost_target() {
    if (!system_) {
        return std::nullopt;
    }
    try {
        const auto application = system_->frontmost_application();
        if (!application) {
            return std::nullopt;
        }
        return MacOSPasteTarget{QString::fromStdString(application->bundle_id),
                                application->process_id};
    } catch (...) {
        return std::nullopt;
    }
}

bool MacOSPasteBackend::is_own_process(qint64 process_id) {
    try {
        return process_id == system_->own_process_id();
    } catch (...) {
        return false;  // no own process id known: nothing to compare with
    }
}

// A best effort: an element or attribute that cannot be read is no reason to refuse.
bool MacOSPasteBackend::focus_is_secure_field() {
    try {
        const auto focused = system_->focused_role();
        return focused && focused->role == "AXTextField" && focused->subrole == "AXSecureTextField";
    } catch (...) {
        return false;
    }
}

void MacOSPasteBackend::capture_target() {
    target_.reset();
    const auto target = frontmost_target();
    if (target && !is_own_process(target->process_id) && !own_window_is_active()) {
        target_ = target;
    }
}

std::optional<QVariant> MacOSPasteBackend::take_target() {
    if (!target_) {
        return std::nullopt;
    }
    const QVariant target = QVariant::fromValue(*target_);
    target_.reset();
    return target;
}

void MacOSPasteBackend::set_target(std::optional<QVariant> target) {
    if (target && target->metaType() == QMetaType::fromType<MacOSPasteTarget>()) {
        target_ = target->value<MacOSPasteTarget>();
    } else {
        target_.reset();
    }
}

void MacOSPasteBackend::clear_target() {
    target_.reset();
}

bool MacOSPasteBackend::inject(const QString &text) {
    const std::optional<MacOSPasteTarget> target = std::exchange(target_, std::nullopt);
    if (!target || !system_ || own_window_is_active() || is_own_process(target->process_id)) {
        return false;
    }
    if (frontmost_target() != target || focus_is_secure_field()) {
        return false;
    }
    try {
        if (!set_clipboard_(text)) {
            return false;
        }
        system_->post_command_v();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace dikto
