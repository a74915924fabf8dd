// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "core/hotkeys/combo.h"
#include "core/hotkeys/combo_matcher.h"

namespace dikto {
namespace {

using Action = ComboMatcher::Action;

TEST(ComboTest, PortalTriggerForm) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"ctrl+alt+d", "CTRL+ALT+d"},
        {"ctrl+shift+space", "CTRL+SHIFT+space"},
        {" Ctrl + Alt + D ", "CTRL+ALT+d"},
        {"super++F5", "SUPER+f5"},
    };
    for (const auto &[combo, trigger] : cases) {
        EXPECT_EQ(portal_trigger(combo), trigger) << combo.toStdString();
    }
}

TEST(ComboTest, ParsedIntoModifiersAndFinalKey) {
    EXPECT_EQ(parse_combo("ctrl+alt+d"), (Combo{{"ctrl", "alt"}, "d"}));
    EXPECT_EQ(parse_combo("Ctrl+Shift+Space"), (Combo{{"ctrl", "shift"}, "space"}));
    EXPECT_EQ(parse_combo("ctrl+a+b"), (Combo{{"ctrl"}, "b"}));
    EXPECT_EQ(parse_combo("ctrl+ +alt"), (Combo{{"ctrl", "alt"}, ""}));
}

struct Step {
    bool pressed;
    const char *key;
    Action expected;
};

struct Case {
    const char *name;
    std::vector<Step> steps;
};

constexpr bool DOWN = true;
constexpr bool UP = false;

// Keys as the X11 listener names them: left and right modifiers are the same name.
const std::vector<Case> CASES = {
    {"the toggle combo",
     {{DOWN, "ctrl", Action::None}, {DOWN, "alt", Action::None}, {DOWN, "d", Action::Toggle}}},
    {"extra held modifiers still match",
     {{DOWN, "ctrl", Action::None},
      {DOWN, "alt", Action::None},
      {DOWN, "shift", Action::None},
      {DOWN, "d", Action::Toggle}}},
    {"the final key alone does nothing", {{DOWN, "d", Action::None}, {UP, "d", Action::None}}},
    {"a released modifier no longer counts",
     {{DOWN, "ctrl", Action::None},
      {DOWN, "alt", Action::None},
      {UP, "alt", Action::None},
      {DOWN, "d", Action::None}}},
    {"push-to-talk press, repeats and release",
     {{DOWN, "ctrl", Action::None},
      {DOWN, "shift", Action::None},
      {DOWN, "space", Action::PttPressed},
      {DOWN, "space", Action::None},
      {DOWN, "space", Action::None},
      {UP, "space", Action::PttReleased}}},
    {"push-to-talk ends on its key even after the modifiers are up",
     {{DOWN, "ctrl", Action::None},
      {DOWN, "shift", Action::None},
      {DOWN, "space", Action::PttPressed},
      {UP, "ctrl", Action::None},
      {UP, "shift", Action::None},
      {UP, "space", Action::PttReleased}}},
    {"a release without a press emits nothing", {{UP, "space", Action::None}}},
    {"a held toggle repeats its press but toggles once",
     {{DOWN, "ctrl", Action::None},
      {DOWN, "alt", Action::None},
      {DOWN, "d", Action::Toggle},
      {DOWN, "d", Action::None},
      {DOWN, "d", Action::None},
      {UP, "d", Action::None}}},
    {"each physical press of the toggle toggles, modifiers held throughout",
     {{DOWN, "ctrl", Action::None},
      {DOWN, "alt", Action::None},
      {DOWN, "d", Action::Toggle},
      {UP, "d", Action::None},
      {DOWN, "d", Action::Toggle},
      {DOWN, "d", Action::None},
      {UP, "d", Action::None},
      {DOWN, "d", Action::Toggle}}},
};

TEST(ComboMatcherTest, PressAndReleaseTable) {
    for (const Case &test_case : CASES) {
        ComboMatcher matcher(parse_combo("ctrl+alt+d"), parse_combo("ctrl+shift+space"));
        for (std::size_t index = 0; index < test_case.steps.size(); ++index) {
            const Step &step = test_case.steps[index];
            const QString key = QString::fromLatin1(step.key);
            const Action action = step.pressed ? matcher.press(key) : matcher.release(key);
            EXPECT_EQ(action, step.expected) << test_case.name << ", step " << index;
        }
    }
}

TEST(ComboMatcherTest, ToggleIsCheckedBeforePushToTalk) {
    ComboMatcher matcher(parse_combo("ctrl+d"), parse_combo("ctrl+d"));
    matcher.press("ctrl");
    EXPECT_EQ(matcher.press("d"), Action::Toggle);
}

TEST(ComboMatcherTest, ResetForgetsHeldModifiersAndPushToTalk) {
    ComboMatcher matcher(parse_combo("ctrl+alt+d"), parse_combo("ctrl+shift+space"));
    matcher.press("ctrl");
    matcher.press("shift");
    ASSERT_EQ(matcher.press("space"), Action::PttPressed);
    matcher.reset();
    EXPECT_EQ(matcher.release("space"), Action::None);
    EXPECT_EQ(matcher.press("space"), Action::None);
}

}  // namespace
}  // namespace dikto
