// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QVariantList>

#include <optional>

#include "core/hotkeys/hotkey_backend.h"

namespace dikto {

class SettingsService;

// Runs the first usable global-shortcut backend of an ordered list and keeps every backend's
// status visible. A backend that fails, even one that throws or one that fails after it started
// (a desktop portal that never binds the shortcuts), becomes an unavailable status and the next
// one is tried; when none works the user still has `dikto --toggle`. A backend counts as active
// only once its shortcuts can fire. The evdev double tap is a gesture of its own: when the user
// opted in, it runs beside the active backend. Without a supplied list the platform's backends
// are built afresh on every start(), so edited combos take effect. GUI thread only; backend
// signals from other threads arrive queued.
class HotkeyManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList statusList READ statusList NOTIFY statusesChanged)

public:
    using Backends = QList<HotkeyBackend *>;

    // The manager becomes the Qt parent of the backends, supplied or built. A supplied list is
    // kept, in its order, across restarts. The settings service is not owned.
    explicit HotkeyManager(SettingsService *settings, std::optional<Backends> backends = {},
                           QObject *parent = nullptr);

    Backends backends() const { return backends_; }
    // The backend whose shortcuts fire, else the double tap when only it runs.
    HotkeyBackend *active_backend() const { return active_ ? active_ : double_tap_; }
    // The backend started and waiting for the desktop to confirm its shortcuts, if any.
    HotkeyBackend *pending_backend() const { return pending_; }

    // Probes in order and starts the first usable backend, and the double tap when opted in;
    // false when none started.
    bool start();
    // Stops the running backends and forgets them.
    void stop();

    // One map per backend in order: id, name, state, detail, fixHint, active ("yes" or "no").
    QVariantList statuses() const;
    QVariantList statusList() const { return statuses(); }

public slots:
    // start() when hotkeys are enabled; otherwise nothing.
    void restart();
    // Asks macOS for the Input Monitoring permission, then starts again when it was granted.
    bool requestMacOSInputMonitoring();
    // Opens Privacy & Security → Input Monitoring in the macOS System Settings.
    bool openMacOSInputMonitoringSettings();

signals:
    void toggleRequested();
    void pttPressed();
    void pttReleased();
    void statusesChanged();

private:
    void adopt(HotkeyBackend *backend);
    void rebuild_backends();
    // Probes and starts one backend, turning a thrown error into its status.
    bool try_start(HotkeyBackend *backend);
    // Starts the first shortcut backend from `first` on; false when none started.
    bool start_shortcuts_from(qsizetype first);
    void start_double_tap();
    void on_confirmed(HotkeyBackend *backend);
    void on_failed(HotkeyBackend *backend);
    static bool is_double_tap(const HotkeyBackend *backend);

    SettingsService *const settings_;
    const bool supplied_;
    Backends backends_;
    HotkeyBackend *active_ = nullptr;
    HotkeyBackend *pending_ = nullptr;
    HotkeyBackend *double_tap_ = nullptr;
};

}  // namespace dikto
