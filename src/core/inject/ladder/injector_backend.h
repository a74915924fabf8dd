#pragma once

#include <QString>

#include "core/inject/paste_key.h"
#include "core/platform/monotonic_clock.h"
#include "core/status/backend_status.h"

namespace dikto {

inline constexpr double REPROBE_COOLDOWN_S = 10.0;

// One rung of the injection ladder: a way to put text into another application's window.
// Neither probe nor inject may throw; every trouble is an unavailable status or a false result.
class InjectorBackend {
public:
    virtual ~InjectorBackend() = default;

    virtual QString id() const = 0;
    virtual QString name() const = 0;

    virtual BackendStatus probe() = 0;
    virtual bool inject(const QString &text) = 0;
    // Whether the rung delivers by synthetic key events, which a modifier the user still holds
    // would turn into shortcuts.
    virtual bool sends_key_events() const { return false; }
    // Whether a failed inject means the mechanism itself is unusable.
    virtual bool should_demote_on_failure() const { return true; }
    // Whether the last inject, though it failed, may already have put part of the text into the
    // window (a tool stopped while typing). Another rung would then deliver that part twice.
    virtual bool stopped_partway() const { return false; }

    // Probes again once the cool-down since the last probe has passed.
    void refresh(double now = monotonic_seconds(), double cooldown = REPROBE_COOLDOWN_S);

    BackendStatus status = UNPROBED;
    double last_probe = -1'000'000'000.0;
    // The keys that paste into the current delivery's window; set by the ladder before inject.
    PasteKeyChoice paste_key;
};

}  // namespace dikto
