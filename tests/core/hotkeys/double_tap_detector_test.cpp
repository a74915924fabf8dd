// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "core/hotkeys/double_tap_detector.h"

namespace dikto {
namespace {

struct KeyEvent {
    const char *key;
    bool pressed;
    double time;
};

// A tap of `key` pressed 0.05 s before it is released at `release`.
std::vector<KeyEvent> tap(const char *key, double release) {
    return {{key, true, release - 0.05}, {key, false, release}};
}

std::vector<KeyEvent> join(std::initializer_list<std::vector<KeyEvent>> parts) {
    std::vector<KeyEvent> all;
    for (const auto &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct Case {
    const char *name;
    std::vector<KeyEvent> events;
    std::vector<double> triggers;  // release times at which the detector fires
};

// "mod" is the modifier, as the evdev reader names both of its keys.
const std::vector<Case> CASES = {
    {"two clean taps 0.25 s apart", join({tap("mod", 1.0), tap("mod", 1.25)}), {1.25}},
    {"releases 0.31 s apart are too slow", join({tap("mod", 1.0), tap("mod", 1.31)}), {}},
    {"a slow pair's second release starts a new pair",
     join({tap("mod", 1.0), tap("mod", 1.31), tap("mod", 1.5)}),
     {1.5}},
    {"ctrl+c then ctrl+v",
     {{"mod", true, 1.0},
      {"c", true, 1.05},
      {"c", false, 1.1},
      {"mod", false, 1.15},
      {"mod", true, 1.2},
      {"v", true, 1.25},
      {"v", false, 1.3},
      {"mod", false, 1.35}},
     {}},
    {"another key between the taps", join({tap("mod", 1.0), tap("a", 1.1), tap("mod", 1.2)}), {}},
    {"a mouse click between the taps",
     join({tap("mod", 1.0), tap("BTN_LEFT", 1.1), tap("mod", 1.2)}),
     {}},
    {"ctrl+c, then a clean tap within the window",
     {{"mod", true, 1.0},
      {"c", true, 1.05},
      {"c", false, 1.1},
      {"mod", false, 1.15},
      {"mod", true, 1.3},
      {"mod", false, 1.4}},
     {1.4}},
    {"five quick taps fire at the second and the fifth",
     join({tap("mod", 0.0), tap("mod", 0.2), tap("mod", 0.4), tap("mod", 0.6), tap("mod", 0.8)}),
     {0.2, 0.8}},
    {"releases of other keys do not spoil a pair",
     {{"a", true, 0.9},
      {"mod", true, 0.95},
      {"mod", false, 1.0},
      {"a", false, 1.05},
      {"mod", true, 1.1},
      {"mod", false, 1.2}},
     {1.2}},
    {"a long hold counts as one tap, timed at its release",
     {{"mod", true, 0.0}, {"mod", false, 1.0}, {"mod", true, 1.1}, {"mod", false, 1.2}},
     {1.2}},
};

TEST(DoubleTapDetectorTest, RuleTable) {
    for (const Case &test_case : CASES) {
        DoubleTapDetector detector(QStringLiteral("mod"));
        std::vector<double> fired;
        for (const KeyEvent &event : test_case.events) {
            if (detector.feed(QString::fromLatin1(event.key), event.pressed, event.time)) {
                fired.push_back(event.time);
            }
        }
        EXPECT_EQ(fired, test_case.triggers) << test_case.name;
    }
}

}  // namespace
}  // namespace dikto
