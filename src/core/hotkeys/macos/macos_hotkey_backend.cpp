// SPDX-License-Identifier: MIT
#include "core/hotkeys/macos/macos_hotkey_backend.h"

#include <QMetaObject>

#include <stdexcept>

#include "core/platform/thread_name.h"

namespace dikto {

const QString INPUT_MONITORING_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
    "BackendStatus",
    "Allow Dikto in System Settings → Privacy & Security → Input Monitoring, then "
    "restart Dikto."));

namespace {

// Quartz ships with macOS itself; only a system older than the listen-access calls lacks it.
const QString QUARTZ_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
    "BackendStatus",
    "Update to macOS 10.15 or later, whose ApplicationServices framework (Quartz) "
    "provides the Input Monitoring calls."));

QString what(const std::exception &error) {
    return QString::fromLocal8Bit(error.what());
}

}  // namespace

MacOSHotkeyBackend::MacOSHotkeyBackend(QString fallback_combo, bool double_tap_enabled,
                                       std::shared_ptr<EventTapLayer> tap, PlatformKind platform,
                                       MonotonicClock clock, QObject *parent)
    : HotkeyBackend(parent),
      fallback_combo_(std::move(fallback_combo)),
      fallback_(parse_macos_combo(fallback_combo_)),
      double_tap_enabled_(double_tap_enabled),
      tap_(std::move(tap)),
      platform_(platform),
      clock_(std::move(clock)) {}

MacOSHotkeyBackend::~MacOSHotkeyBackend() {
    stop();
    for (std::thread &thread : finishing_) {
        thread.join();
    }
}

BackendStatus MacOSHotkeyBackend::check() {
    if (platform_ != PlatformKind::MacOS || !tap_) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "macOS-only backend")));
    }
    if (!fallback_) {
        return BackendStatus::unavailable(
            QStringLiteral("unsupported fallback combo: %1").arg(fallback_combo_),
            QStringLiteral(QT_TRANSLATE_NOOP(
                "BackendStatus", "Use one key with modifiers, for example cmd+shift+d.")));
    }
    try {
        if (!tap_->can_check_listen_access()) {
            return BackendStatus::unavailable(
                QStringLiteral(
                    QT_TRANSLATE_NOOP("BackendStatus", "Quartz lacks Input Monitoring support")),
                QUARTZ_HINT);
        }
        if (!tap_->listen_access_granted()) {
            return BackendStatus::unavailable(
                QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus",
                                                 "Input Monitoring permission is not granted")),
                INPUT_MONITORING_HINT);
        }
        return BackendStatus::ready(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Quartz listen-only event tap")));
    } catch (const std::exception &error) {
        return BackendStatus::unavailable(
            QStringLiteral("Quartz is unavailable: %1").arg(what(error)), QUARTZ_HINT);
    }
}

BackendStatus MacOSHotkeyBackend::probe() {
    const BackendStatus status = check();
    set_status(status);
    return status;
}

BackendStatus MacOSHotkeyBackend::request_input_monitoring_access() {
    if (platform_ != PlatformKind::MacOS || !tap_) {
        return probe();
    }
    BackendStatus failure;
    try {
        if (!tap_->can_request_listen_access()) {
            failure = BackendStatus::unavailable(
                QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus",
                                                 "Quartz cannot request Input Monitoring access")),
                INPUT_MONITORING_HINT);
        } else {
            tap_->request_listen_access();
            return probe();
        }
    } catch (const std::exception &error) {
        failure = BackendStatus::unavailable(
            QStringLiteral("Input Monitoring request failed: %1").arg(what(error)),
            INPUT_MONITORING_HINT);
    }
    set_status(failure);
    return failure;
}

bool MacOSHotkeyBackend::start() {
    if (thread_.joinable() && !ended_.is_set()) {
        return true;
    }
    if (!probe().usable()) {
        return false;
    }
    if (thread_.joinable()) {
        thread_.join();  // a tap thread that has already ended
    }
    stop_requested_ = false;
    ready_.reset();
    started_ = false;
    {
        const std::lock_guard lock(tap_error_mutex_);
        tap_error_.clear();
    }
    ended_.reset();
    thread_ = std::thread(
        [this, gestures = std::make_shared<MacOSGestures>(double_tap_enabled_, fallback_)] {
            name_this_thread("dikto-macos-hotkeys");
            run(*gestures);
        });
    if (ready_.wait_for(std::chrono::duration<double>(MACOS_TAP_START_WAIT_S)) && started_) {
        return true;
    }
    stop();
    QString error;
    {
        const std::lock_guard lock(tap_error_mutex_);
        error = tap_error_;
    }
    if (!error.isEmpty()) {
        set_status(BackendStatus::unavailable(
            QStringLiteral("Quartz event tap failed: %1").arg(error), INPUT_MONITORING_HINT));
    } else if (status().usable()) {
        set_status(BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Quartz event tap did not start"))));
    }
    return false;
}

void MacOSHotkeyBackend::run(MacOSGestures &gestures) {
    EventTapLayer::Callbacks callbacks;
    callbacks.key = [this, &gestures](std::uint32_t type, std::int64_t key_code,
                                      std::uint64_t flags) {
        if (type != QUARTZ_KEY_DOWN && type != QUARTZ_KEY_UP && type != QUARTZ_FLAGS_CHANGED) {
            return;
        }
        try {
            if (gestures.feed(type, key_code, flags, clock_())) {
                emit toggleRequested();
            }
        } catch (...) {
            // A failing event must never take the tap down.
        }
    };
    callbacks.reenable = [this] { return !stop_requested_; };
    callbacks.ready = [this] {
        started_ = true;
        ready_.set();
    };
    callbacks.stop_requested = [this] { return stop_requested_.load(); };
    try {
        tap_->run_tap(callbacks);
    } catch (const std::exception &error) {
        const QString reason = what(error);
        {
            const std::lock_guard lock(tap_error_mutex_);
            tap_error_ = reason;
        }
        if (started_) {
            // The tap failed after start() returned: the status is the GUI thread's to change.
            QMetaObject::invokeMethod(
                this,
                [this, reason] {
                    set_status(BackendStatus::unavailable(
                        QStringLiteral("Quartz event tap failed: %1").arg(reason),
                        INPUT_MONITORING_HINT));
                },
                Qt::QueuedConnection);
        }
    }
    ready_.set();
    ended_.set();
}

void MacOSHotkeyBackend::stop() {
    stop_requested_ = true;
    if (tap_) {
        tap_->stop_run_loop();
    }
    if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) {
        return;
    }
    // Setting ended_ is the thread's last act, so once it is set the join is immediate.
    if (ended_.wait_for(std::chrono::duration<double>(MACOS_TAP_STOP_WAIT_S))) {
        thread_.join();
    } else {
        finishing_.push_back(std::move(thread_));
    }
    thread_ = std::thread();
}

}  // namespace dikto
