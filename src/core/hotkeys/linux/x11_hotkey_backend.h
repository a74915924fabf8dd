// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/hotkeys/combo_matcher.h"
#include "core/hotkeys/hotkey_backend.h"

namespace dikto {

class XRecordListener;

// Global shortcuts on X11 sessions without the portal: a key listener watches every key press
// and release and the toggle and push-to-talk combos are recognised from them. The listener runs
// on its own thread and the shortcut signals are emitted from there. Refuses in Wayland sessions,
// where the X server sees only its own clients' keys.
class X11HotkeyBackend : public HotkeyBackend {
    Q_OBJECT

public:
    explicit X11HotkeyBackend(const QString &toggle_combo = QStringLiteral("ctrl+alt+d"),
                              const QString &ptt_combo = QStringLiteral("ctrl+alt+space"),
                              QObject *parent = nullptr);
    ~X11HotkeyBackend() override;

    QString id() const override { return QStringLiteral("x11"); }
    QString name() const override {
        return QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "X11 (XRecord)"));
    }
    Capabilities capabilities() const override {
        return Capability::TOGGLE | Capability::PUSH_TO_TALK;
    }

    BackendStatus probe() override;
    bool start() override;
    void stop() override;

    const Combo &toggle_combo() const { return toggle_; }
    const Combo &ptt_combo() const { return push_to_talk_; }

private:
    void handle(ComboMatcher::Action action);

    const Combo toggle_;
    const Combo push_to_talk_;
    // Belongs to the listener thread while the listener runs; reset by stop() after it ended.
    ComboMatcher matcher_;
    std::unique_ptr<XRecordListener> listener_;
};

}  // namespace dikto
