// SPDX-License-Identifier: MIT
#include "core/hotkeys/double_tap_detector.h"

namespace dikto {

bool DoubleTapDetector::feed(const QString &key, bool pressed, double now) {
    if (key != modifier_) {
        if (pressed) {
            dirty_ = true;
        }
        return false;
    }
    if (pressed) {
        return false;
    }
    const bool triggered =
        last_tap_ && !dirty_ && now - *last_tap_ <= window_ && now - last_trigger_ >= debounce_;
    if (triggered) {
        last_trigger_ = now;
        last_tap_.reset();
    } else {
        last_tap_ = now;
    }
    dirty_ = false;
    return triggered;
}

}  // namespace dikto
