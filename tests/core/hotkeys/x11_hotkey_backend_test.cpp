// SPDX-License-Identifier: MIT
#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/hotkeys/linux/x11_hotkey_backend.h"
#include "tests/core/hotkeys/backend_status_printer.h"
#include "tests/support/app_process.h"
#include "tests/support/scoped_env.h"

namespace dikto {
namespace {

using namespace std::chrono_literals;

// Sends key events to the X server as a keyboard would, through the XTEST extension.
void xdotool(const QStringList &arguments) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << "xdotool failed";
}

class X11HotkeyBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariable("DISPLAY").isEmpty()) << "runs under the Xvfb wrapper";
        env_.unset("XDG_SESSION_TYPE");
        QObject::connect(&backend_, &HotkeyBackend::toggleRequested, [this] { ++toggles_; });
        QObject::connect(&backend_, &HotkeyBackend::pttPressed, [this] { ++presses_; });
        QObject::connect(&backend_, &HotkeyBackend::pttReleased, [this] { ++releases_; });
    }
    // Waits until the counter reaches the value, then a little longer to see it stays there.
    bool settles_at(const std::atomic<int> &counter, int value) {
        const bool reached = testing::wait_until([&] { return counter == value; }, 3s);
        std::this_thread::sleep_for(150ms);
        return reached && counter == value;
    }

    testing::ScopedEnv env_;
    X11HotkeyBackend backend_{QStringLiteral("ctrl+alt+d"), QStringLiteral("ctrl+shift+space")};
    std::atomic<int> toggles_ = 0;
    std::atomic<int> presses_ = 0;
    std::atomic<int> releases_ = 0;
};

TEST_F(X11HotkeyBackendTest, RefusesInAWaylandSessionWhetherNamedOrOnlyOnItsDisplay) {
    struct Case {
        const char *name;
        const char *session_type;  // null: unset
        const char *wayland_display;
        BackendStatus expected;
    };
    const BackendStatus wayland = BackendStatus::unavailable("not an X11 session");
    const Case cases[] = {
        {"named Wayland", "wayland", nullptr, wayland},
        {"unnamed, with a Wayland display: only XWayland would be heard", nullptr, "wayland-0",
         wayland},
        {"unnamed, no Wayland display", nullptr, nullptr, BackendStatus::ready("XRecord grab")},
        {"named X11", "x11", "wayland-0", BackendStatus::ready("XRecord grab")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        test.session_type ? env_.set("XDG_SESSION_TYPE", test.session_type)
                          : env_.unset("XDG_SESSION_TYPE");
        test.wayland_display ? env_.set("WAYLAND_DISPLAY", test.wayland_display)
                             : env_.unset("WAYLAND_DISPLAY");
        EXPECT_EQ(backend_.probe(), test.expected);
        if (!test.expected.usable())
            EXPECT_FALSE(backend_.start());
    }
    EXPECT_EQ(backend_.name(), "X11 (XRecord)");
}

// The X server repeats a held key's press without releases; the dictation must not flap.
TEST_F(X11HotkeyBackendTest, AHeldToggleComboTogglesOncePerPhysicalPress) {
    ASSERT_TRUE(backend_.start());

    xdotool({"keydown", "ctrl+alt+d"});
    std::this_thread::sleep_for(1500ms);
    xdotool({"keyup", "ctrl+alt+d"});
    EXPECT_TRUE(settles_at(toggles_, 1));

    xdotool({"keydown", "ctrl+alt"});
    xdotool({"key", "d"});
    xdotool({"key", "d"});
    xdotool({"keyup", "ctrl+alt"});
    EXPECT_TRUE(settles_at(toggles_, 3)) << "each new press with the modifiers held toggles";
}

TEST_F(X11HotkeyBackendTest, ToggleComboFiresWithExtraModifiersAndEitherCtrl) {
    ASSERT_TRUE(backend_.start());

    xdotool({"key", "ctrl+alt+d"});
    EXPECT_TRUE(settles_at(toggles_, 1));
    xdotool({"key", "ctrl+alt+shift+d"});
    EXPECT_TRUE(settles_at(toggles_, 2)) << "extra modifiers do not prevent a match";
    xdotool({"key", "Control_R+alt+d"});
    EXPECT_TRUE(settles_at(toggles_, 3)) << "right Ctrl is Ctrl";
    xdotool({"key", "d"});
    xdotool({"key", "ctrl+d"});
    EXPECT_TRUE(settles_at(toggles_, 3)) << "without all its modifiers the combo does nothing";
    EXPECT_EQ(presses_, 0);
}

TEST_F(X11HotkeyBackendTest, PushToTalkHeldAndReleasedAfterItsModifiers) {
    ASSERT_TRUE(backend_.start());

    xdotool({"keydown", "ctrl+shift+space"});
    EXPECT_TRUE(settles_at(presses_, 1));
    EXPECT_EQ(releases_, 0);
    xdotool({"keyup", "ctrl+shift"});
    EXPECT_TRUE(settles_at(releases_, 0)) << "releasing a modifier first does not end it";
    xdotool({"keyup", "space"});
    EXPECT_TRUE(settles_at(releases_, 1));
    EXPECT_EQ(presses_, 1);
    EXPECT_EQ(toggles_, 0);
}

TEST_F(X11HotkeyBackendTest, StopEndsListeningAndCanStartAgain) {
    ASSERT_TRUE(backend_.start());
    backend_.stop();
    backend_.stop();
    xdotool({"key", "ctrl+alt+d"});
    EXPECT_TRUE(settles_at(toggles_, 0));

    ASSERT_TRUE(backend_.start());
    xdotool({"key", "ctrl+alt+d"});
    EXPECT_TRUE(settles_at(toggles_, 1));
}

TEST_F(X11HotkeyBackendTest, StartWithoutAReachableDisplayIsUnavailable) {
    env_.set("DISPLAY", ":4242");
    EXPECT_FALSE(backend_.start());
    EXPECT_EQ(backend_.status(), BackendStatus::unavailable("cannot open the X display"));
}

}  // namespace
}  // namespace dikto
