// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/hotkeys/hotkey_backend.h"
#include "core/hotkeys/windows/hotkey_message_layer.h"
#include "core/hotkeys/windows/windows_combo.h"
#include "core/platform/one_shot_event.h"
#include "core/platform/platform_kind.h"

namespace dikto {

inline constexpr double WINDOWS_HOTKEY_START_WAIT_S = 2.0;
inline constexpr double WINDOWS_HOTKEY_STOP_WAIT_S = 1.0;

// The toggle combo as a native Windows hot key. Windows posts the hot-key message to the queue of
// the backend's own thread, `dikto-hotkey`, so no ordinary keystroke is ever seen. Toggle only.
// toggleRequested is emitted from that thread.
class WindowsHotkeyBackend : public HotkeyBackend {
    Q_OBJECT

public:
    explicit WindowsHotkeyBackend(QString combo = QStringLiteral("ctrl+alt+d"),
                                  std::shared_ptr<HotkeyMessageLayer> messages = {},
                                  PlatformKind platform = current_platform(),
                                  QObject *parent = nullptr);
    ~WindowsHotkeyBackend() override;

    QString id() const override { return QStringLiteral("windows"); }
    QString name() const override {
        return QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Windows (RegisterHotKey)"));
    }

    BackendStatus probe() override;
    bool start() override;
    void stop() override;

private:
    void listen();

    const QString combo_;
    const std::optional<WindowsChord> chord_;
    const std::shared_ptr<HotkeyMessageLayer> messages_;
    const PlatformKind platform_;

    std::thread listener_;
    // Threads that did not end within the stop wait; joined by the destructor.
    std::vector<std::thread> finishing_;
    std::atomic<unsigned long> thread_id_ = 0;
    OneShotEvent ready_;
    OneShotEvent stopped_;
    // Written by the listener before it sets ready_, read by the GUI thread after the wait.
    std::atomic<bool> started_ = false;
    // Guards start_error_, written by the listener and read by the GUI thread.
    std::mutex start_error_mutex_;
    QString start_error_;
};

}  // namespace dikto
