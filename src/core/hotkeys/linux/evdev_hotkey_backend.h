// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "core/hotkeys/hotkey_backend.h"
#include "core/hotkeys/linux/input_device_layer.h"

namespace dikto {

// A double tap of a bare modifier (ctrl, alt or shift) read from the input event devices toggles
// dictation, whatever window has focus. Reading the devices amounts to seeing every keystroke, so
// the manager uses this backend only when the user has opted in. Devices are only ever opened
// for reading, and every descriptor is closed when the reader stops.
//
// The reader runs on its own thread, `dikto-evdev`, and emits toggleRequested from there. stop()
// does not wait for it; the destructor does.
class EvdevHotkeyBackend : public HotkeyBackend {
    Q_OBJECT

public:
    explicit EvdevHotkeyBackend(QString modifier = QStringLiteral("ctrl"),
                                std::shared_ptr<InputDeviceLayer> devices = {},
                                QObject *parent = nullptr);
    ~EvdevHotkeyBackend() override;

    QString id() const override { return QStringLiteral("evdev"); }
    QString name() const override {
        return QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "evdev (raw input)"));
    }
    Capabilities capabilities() const override { return Capability::DOUBLE_TAP; }

    BackendStatus probe() override;
    bool start() override;
    void stop() override;

    const QString &modifier() const { return modifier_; }

private:
    BackendStatus probe_devices();

    const QString modifier_;
    const std::shared_ptr<InputDeviceLayer> devices_;
    // Each reader has its own stop flag, the only state it shares with the GUI thread.
    std::shared_ptr<std::atomic<bool>> stop_requested_;
    std::thread reader_;
    // Readers asked to stop and not yet joined; joined by the destructor.
    std::vector<std::thread> finishing_;
};

}  // namespace dikto
