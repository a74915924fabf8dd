// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace dikto {

inline constexpr double DOUBLE_TAP_WINDOW_S = 0.3;
inline constexpr double DEBOUNCE_S = 0.5;

// Recognises a clean double tap of one modifier key from its presses and releases. Taps are timed
// at their release; any other key pressed between the first release and the second spoils the
// pair (so Ctrl+C then Ctrl+V never fires), and after a trigger the next needs DEBOUNCE_S more, so
// a quick run of taps fires once. Pure: no devices, no clock of its own.
class DoubleTapDetector {
public:
    explicit DoubleTapDetector(QString modifier, double window = DOUBLE_TAP_WINDOW_S,
                               double debounce = DEBOUNCE_S)
        : modifier_(std::move(modifier)), window_(window), debounce_(debounce) {}

    // One key event at `now` (monotonic seconds); true when it completes a double tap.
    bool feed(const QString &key, bool pressed, double now);

private:
    const QString modifier_;
    const double window_;
    const double debounce_;
    std::optional<double> last_tap_;
    bool dirty_ = false;  // another key went down since the modifier was last released
    double last_trigger_ = -1'000'000'000.0;
};

}  // namespace dikto
