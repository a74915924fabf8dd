#pragma once

#include <QVariant>

#include <functional>
#include <optional>

#include "core/status/backend_status.h"

namespace dikto {

// What a paste rung offers beyond the ladder's contract when it pastes into one particular
// window: it remembers the window that was in front when a recording stopped, and pastes only
// there. The router looks for this on every rung; the ladder never uses it.
class NativeTargetRung {
public:
    virtual ~NativeTargetRung() = default;

    // Remembers the window in front now (refusing dikto's own window where it can tell).
    virtual void capture_target() = 0;
    // Hands over the remembered target and forgets it; absent when there is none.
    virtual std::optional<QVariant> take_target() = 0;
    virtual void set_target(std::optional<QVariant> target) = 0;
    virtual void clear_target() = 0;
    // Where the rung can tell dikto's own window from others (macOS).
    virtual void set_own_window_check(std::function<bool()>) {}
};

// A rung that needs a permission of the system before it can paste (macOS Accessibility).
class AccessRequestingRung {
public:
    virtual ~AccessRequestingRung() = default;
    virtual BackendStatus request_access() = 0;
};

}  // namespace dikto
