// SPDX-License-Identifier: MIT
#include "core/hotkeys/windows/windows_hotkey_backend.h"

#include <stdexcept>

#include "core/platform/thread_name.h"

namespace dikto {
namespace {

const QString CONFLICT_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
    "BackendStatus", "Choose another shortcut if another application already uses Ctrl+Alt+D."));

}  // namespace

WindowsHotkeyBackend::WindowsHotkeyBackend(QString combo,
                                           std::shared_ptr<HotkeyMessageLayer> messages,
                                           PlatformKind platform, QObject *parent)
    : HotkeyBackend(parent),
      combo_(std::move(combo)),
      chord_(parse_windows_combo(combo_)),
      messages_(std::move(messages)),
      platform_(platform) {}

WindowsHotkeyBackend::~WindowsHotkeyBackend() {
    stop();
    for (std::thread &thread : finishing_) {
        thread.join();
    }
}

BackendStatus WindowsHotkeyBackend::probe() {
    BackendStatus status;
    if (platform_ != PlatformKind::Windows || !messages_) {
        status = BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Windows-only backend")));
    } else if (!chord_) {
        status = BackendStatus::unavailable(
            QStringLiteral("unsupported global shortcut: %1").arg(combo_),
            QStringLiteral(QT_TRANSLATE_NOOP(
                "BackendStatus", "Use modifiers plus one key, for example Ctrl+Alt+D.")));
    } else {
        status = BackendStatus::ready(QStringLiteral("native global shortcut %1").arg(combo_));
    }
    set_status(status);
    return status;
}

bool WindowsHotkeyBackend::start() {
    if (listener_.joinable()) {
        if (!stopped_.is_set()) {
            return started_;
        }
        listener_.join();  // its message loop ended on its own
    }
    if (!probe().usable() || !chord_) {
        return false;
    }
    ready_.reset();
    stopped_.reset();
    started_ = false;
    {
        const std::lock_guard lock(start_error_mutex_);
        start_error_.clear();
    }
    listener_ = std::thread([this] {
        name_this_thread("dikto-hotkey");
        listen();
    });
    const bool answered =
        ready_.wait_for(std::chrono::duration<double>(WINDOWS_HOTKEY_START_WAIT_S));
    if (!answered || !started_) {
        QString detail;
        {
            const std::lock_guard lock(start_error_mutex_);
            detail = start_error_;
        }
        if (detail.isEmpty()) {
            detail = QStringLiteral("Windows hotkey thread did not start");
        }
        set_status(BackendStatus::unavailable(detail, CONFLICT_HINT));
        stop();
        return false;
    }
    set_status(BackendStatus::ready(QStringLiteral("active: %1").arg(combo_)));
    return true;
}

void WindowsHotkeyBackend::listen() {
    bool registered = false;
    try {
        thread_id_ = messages_->current_thread_id();
        messages_->create_message_queue();
        registered = messages_->register_hotkey(
            DIKTO_HOTKEY_ID, chord_->modifiers | MOD_NOREPEAT_BIT, chord_->virtual_key);
        if (!registered) {
            const std::lock_guard lock(start_error_mutex_);
            start_error_ =
                QStringLiteral("%1 is already registered by another application").arg(combo_);
        } else {
            started_ = true;
            ready_.set();
            for (;;) {
                const HotkeyMessageLayer::Message message = messages_->next_message();
                if (message.result <= 0) {
                    break;
                }
                if (message.id == WM_HOTKEY_MESSAGE &&
                    message.wparam == static_cast<std::uintptr_t>(DIKTO_HOTKEY_ID) &&
                    hotkey_message_matches(message.lparam, chord_->modifiers,
                                           chord_->virtual_key)) {
                    emit toggleRequested();
                }
            }
        }
    } catch (const std::exception &error) {
        const std::lock_guard lock(start_error_mutex_);
        start_error_ =
            QStringLiteral("Windows hotkey failed: %1").arg(QString::fromLocal8Bit(error.what()));
    }
    if (registered) {
        messages_->unregister_hotkey(DIKTO_HOTKEY_ID);
    }
    ready_.set();
    stopped_.set();
}

void WindowsHotkeyBackend::stop() {
    if (!listener_.joinable()) {
        return;
    }
    if (const unsigned long thread_id = thread_id_; thread_id != 0) {
        messages_->post_quit(thread_id);
    }
    // The thread's last act is setting stopped_, so once it is set the join is immediate; the
    // second wait of the contract is that join.
    if (stopped_.wait_for(std::chrono::duration<double>(WINDOWS_HOTKEY_STOP_WAIT_S))) {
        listener_.join();
    } else {
        finishing_.push_back(std::move(listener_));
    }
    listener_ = std::thread();
    thread_id_ = 0;
    started_ = false;
}

}  // namespace dikto
