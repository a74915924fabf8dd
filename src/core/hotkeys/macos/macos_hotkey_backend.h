// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/hotkeys/hotkey_backend.h"
#include "core/hotkeys/macos/event_tap_layer.h"
#include "core/hotkeys/macos/macos_gestures.h"
#include "core/hotkeys/macos_input_monitoring.h"
#include "core/platform/monotonic_clock.h"
#include "core/platform/one_shot_event.h"
#include "core/platform/platform_kind.h"

namespace dikto {

inline constexpr double MACOS_TAP_START_WAIT_S = 1.0;
inline constexpr double MACOS_TAP_STOP_WAIT_S = 1.0;

extern const QString INPUT_MONITORING_HINT;

// A double tap of the left Command key, or the fallback combo, toggles dictation, seen through a
// listen-only Quartz event tap on the thread `dikto-macos-hotkeys`. The tap needs the Input
// Monitoring permission, which the status reports and the manager can request. Toggle only;
// toggleRequested is emitted from the tap's thread.
class MacOSHotkeyBackend : public HotkeyBackend, public MacOSInputMonitoring {
    Q_OBJECT

public:
    explicit MacOSHotkeyBackend(QString fallback_combo = QStringLiteral("cmd+shift+d"),
                                bool double_tap_enabled = true,
                                std::shared_ptr<EventTapLayer> tap = {},
                                PlatformKind platform = current_platform(),
                                MonotonicClock clock = monotonic_seconds,
                                QObject *parent = nullptr);
    ~MacOSHotkeyBackend() override;

    QString id() const override { return QStringLiteral("macos"); }
    QString name() const override {
        return QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "macOS (Quartz)"));
    }
    Capabilities capabilities() const override {
        return Capability::TOGGLE | Capability::DOUBLE_TAP;
    }

    BackendStatus probe() override;
    bool start() override;
    void stop() override;
    BackendStatus request_input_monitoring_access() override;

private:
    BackendStatus check();
    // The tap's thread; the gesture detector is its own.
    void run(MacOSGestures &gestures);

    const QString fallback_combo_;
    const std::optional<MacOSChord> fallback_;
    const bool double_tap_enabled_;
    const std::shared_ptr<EventTapLayer> tap_;
    const PlatformKind platform_;
    const MonotonicClock clock_;

    std::thread thread_;
    // Threads that did not end within the stop wait; joined by the destructor.
    std::vector<std::thread> finishing_;
    std::atomic<bool> stop_requested_ = false;
    std::atomic<bool> started_ = false;  // the tap was installed
    OneShotEvent ready_;
    OneShotEvent ended_;
    // Guards tap_error_, written by the tap's thread and read by the GUI thread after ready_.
    std::mutex tap_error_mutex_;
    QString tap_error_;
};

}  // namespace dikto
