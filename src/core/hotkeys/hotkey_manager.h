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
// status visible. A backend that fails, even one that throws, becomes an unavailable status and
// the next one is tried; when none works the user still has `dikto --toggle`. Without a supplied
// list the platform's backends are built afresh on every start(), so edited combos take effect.
// GUI thread only; backend signals from other threads arrive queued.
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
    HotkeyBackend *active_backend() const { return active_; }

    // Probes in order and starts the first usable backend; false when none started.
    bool start();
    // Stops the active backend and forgets it.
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

    SettingsService *const settings_;
    const bool supplied_;
    Backends backends_;
    HotkeyBackend *active_ = nullptr;
};

}  // namespace dikto
