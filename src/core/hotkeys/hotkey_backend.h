// SPDX-License-Identifier: MIT
#pragma once

#include <QFlags>
#include <QObject>
#include <QString>

#include "core/status/backend_status.h"

namespace dikto {

// One way of receiving global shortcuts. probe() and start() must not throw (the manager fences
// them anyway); a failure is an unavailable status saying why. Backends that listen on a thread of
// their own emit their shortcut signals from it; connections to GUI-thread objects are queued.
// The status is read and written on the GUI thread only.
class HotkeyBackend : public QObject {
    Q_OBJECT

public:
    enum class Capability : unsigned { TOGGLE = 1, PUSH_TO_TALK = 2, DOUBLE_TAP = 4 };
    Q_DECLARE_FLAGS(Capabilities, Capability)

    explicit HotkeyBackend(QObject *parent = nullptr) : QObject(parent) {}

    virtual QString id() const = 0;
    virtual QString name() const = 0;
    virtual Capabilities capabilities() const { return Capability::TOGGLE; }

    // A cheap availability check; the result is also stored as the status.
    virtual BackendStatus probe() = 0;
    // Begins listening; false with the status saying why when it cannot.
    virtual bool start() = 0;
    // Whether the started backend still waits for the desktop to confirm that its shortcuts can
    // fire; it then emits confirmed() or failed() later.
    virtual bool awaiting_confirmation() const { return false; }
    // Harmless when not started and when repeated.
    virtual void stop() = 0;

    BackendStatus status() const { return status_; }
    // Emits statusChanged() only when the status differs from the stored one.
    void set_status(const BackendStatus &status);
    void mark_failed(const QString &detail, const QString &fix_hint = {});

signals:
    void toggleRequested();
    void pttPressed();
    void pttReleased();
    void statusChanged();
    void confirmed();
    // A started backend found that no shortcut can fire through it; its status says why.
    void failed();

private:
    BackendStatus status_ = UNPROBED;
};

}  // namespace dikto

Q_DECLARE_OPERATORS_FOR_FLAGS(dikto::HotkeyBackend::Capabilities)
