// SPDX-License-Identifier: MIT
#include "core/inject/windows/windows_paste_backend.h"

#include <stdexcept>

#include "core/inject/clipboard/clipboard.h"

namespace dikto {

WindowsPasteBackend::WindowsPasteBackend(std::shared_ptr<ForegroundInputLayer> input,
                                         PlatformKind platform, PrepareClipboard prepare_clipboard)
    : input_(std::move(input)),
      platform_(platform),
      prepare_clipboard_(prepare_clipboard ? std::move(prepare_clipboard)
                                           : PrepareClipboard(prepare_clipboard_for_paste)) {}

BackendStatus WindowsPasteBackend::probe() {
    if (platform_ != PlatformKind::Windows || !input_) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Windows-only backend")));
    }
    try {
        if (const auto reason = input_->unavailable_reason()) {
            return BackendStatus::unavailable(
                QStringLiteral("Win32 input unavailable: %1").arg(QString::fromStdString(*reason)));
        }
    } catch (const std::exception &error) {
        return BackendStatus::unavailable(QStringLiteral("Win32 input unavailable: %1")
                                              .arg(QString::fromLocal8Bit(error.what())));
    }
    return BackendStatus::ready(QStringLiteral(
        QT_TRANSLATE_NOOP("BackendStatus", "captures foreground window then sends Ctrl+V")));
}

std::optional<WindowsPasteTarget> WindowsPasteBackend::foreground_target() {
    if (!input_) {
        return std::nullopt;
    }
    try {
        const std::uintptr_t window = input_->foreground_window();
        if (window == 0) {
            return std::nullopt;
        }
        const std::uint32_t process_id = input_->window_process_id(window);
        if (process_id == 0) {
            return std::nullopt;
        }
        return WindowsPasteTarget{window, process_id};
    } catch (...) {
        return std::nullopt;
    }
}

bool WindowsPasteBackend::is_own_process(quint32 process_id) {
    try {
        return process_id == input_->own_process_id();
    } catch (...) {
        return true;  // unsure whose window it is: never paste into what might be dikto
    }
}

void WindowsPasteBackend::capture_target() {
    target_.reset();
    const auto target = foreground_target();
    if (target && !is_own_process(target->process_id)) {
        target_ = target;
    }
}

std::optional<QVariant> WindowsPasteBackend::take_target() {
    if (!target_) {
        return std::nullopt;
    }
    const QVariant target = QVariant::fromValue(*target_);
    target_.reset();
    return target;
}

void WindowsPasteBackend::set_target(std::optional<QVariant> target) {
    if (target && target->metaType() == QMetaType::fromType<WindowsPasteTarget>()) {
        target_ = target->value<WindowsPasteTarget>();
    } else {
        target_.reset();
    }
}

void WindowsPasteBackend::clear_target() {
    target_.reset();
}

bool WindowsPasteBackend::inject(const QString &text) {
    const std::optional<WindowsPasteTarget> target = std::exchange(target_, std::nullopt);
    if (!target || !input_ || is_own_process(target->process_id)) {
        return false;
    }
    if (foreground_target() != target) {
        return false;
    }
    try {
        if (!prepare_clipboard_(text)) {
            return false;
        }
        const std::vector<KeyStroke> paste{
            {VK_CONTROL_KEY, false}, {VK_V_KEY, false}, {VK_V_KEY, true}, {VK_CONTROL_KEY, true}};
        return input_->send_keys(paste) == paste.size();
    } catch (...) {
        return false;
    }
}

}  // namespace dikto
