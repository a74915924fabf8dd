// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/hotkeys/macos/macos_hotkey_backend.h"
#include "tests/core/hotkeys/backend_status_printer.h"
#include "tests/support/app_process.h"

namespace dikto {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t CMD = QUARTZ_COMMAND_FLAG;
constexpr std::uint64_t SHIFT = QUARTZ_SHIFT_FLAG;
constexpr std::uint64_t OPTION = QUARTZ_OPTION_FLAG;
constexpr std::int64_t D_KEY = 2;
constexpr std::int64_t C_KEY = 8;
constexpr std::int64_t RIGHT_COMMAND_KEY = 54;
constexpr std::int64_t LEFT_SHIFT_KEY = 56;

struct TapEvent {
    std::uint32_t type;
    std::int64_t key_code;
    std::uint64_t flags;
    double time;
};

// The left Command key pressed 0.05 s before it is released at `release`, with `held` flags of
// other modifiers the whole time.
std::vector<TapEvent> command_tap(double release, std::uint64_t held = 0) {
    return {{QUARTZ_FLAGS_CHANGED, LEFT_COMMAND_KEY_CODE, CMD | held, release - 0.05},
            {QUARTZ_FLAGS_CHANGED, LEFT_COMMAND_KEY_CODE, held, release}};
}

std::vector<TapEvent> key_press(std::int64_t key, std::uint64_t flags, double down, double up) {
    return {{QUARTZ_KEY_DOWN, key, flags, down}, {QUARTZ_KEY_UP, key, flags, up}};
}

std::vector<TapEvent> join(std::initializer_list<std::vector<TapEvent>> parts) {
    std::vector<TapEvent> all;
    for (const auto &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(MacOSComboTest, ParsesModifierFlagsAndOneKnownKey) {
    struct Case {
        const char *combo;
        std::optional<MacOSChord> chord;
    };
    const Case cases[] = {
        {"cmd+shift+d", MacOSChord{CMD | SHIFT, D_KEY}},
        {" Command + Option + Space ", MacOSChord{CMD | OPTION, 49}},
        {"super+control+5", MacOSChord{CMD | QUARTZ_CONTROL_FLAG, 23}},
        {"ctrl+esc", MacOSChord{QUARTZ_CONTROL_FLAG, 53}},
        {"d", std::nullopt},
        {"cmd+f5", std::nullopt},
        {"cmd+shift+d+e", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &test_case : cases) {
        EXPECT_EQ(parse_macos_combo(QString::fromLatin1(test_case.combo)), test_case.chord)
            << test_case.combo;
    }
}

TEST(MacOSGesturesTest, DoubleTapAndFallbackCombo) {
    const auto fallback = parse_macos_combo(QStringLiteral("cmd+shift+d"));
    struct Case {
        const char *name;
        std::vector<TapEvent> events;
        int toggles;
        bool double_tap = true;
    };
    const std::vector<Case> cases = {
        {"two taps released 0.2 s apart", join({command_tap(1.0), command_tap(1.2)}), 1},
        {"two taps released 0.4 s apart", join({command_tap(1.0), command_tap(1.4)}), 0},
        {"Command+C, then a tap within 0.3 s",
         join({{{QUARTZ_FLAGS_CHANGED, LEFT_COMMAND_KEY_CODE, CMD, 1.0}},
               key_press(C_KEY, CMD, 1.02, 1.04),
               {{QUARTZ_FLAGS_CHANGED, LEFT_COMMAND_KEY_CODE, 0, 1.05}},
               command_tap(1.25)}),
         0},
        {"Command pressed with Shift held, then a clean tap",
         join({command_tap(1.0, SHIFT), command_tap(1.2)}), 0},
        {"Shift pressed and released on its own between the taps",
         join({command_tap(1.0),
               {{QUARTZ_FLAGS_CHANGED, LEFT_SHIFT_KEY, SHIFT, 1.05},
                {QUARTZ_FLAGS_CHANGED, LEFT_SHIFT_KEY, 0, 1.1}},
               command_tap(1.2)}),
         1},
        {"a letter between the taps",
         join({command_tap(1.0), key_press(0, 0, 1.05, 1.1), command_tap(1.2)}), 0},
        {"the right Command key does not take part",
         {{QUARTZ_FLAGS_CHANGED, RIGHT_COMMAND_KEY, CMD, 0.95},
          {QUARTZ_FLAGS_CHANGED, RIGHT_COMMAND_KEY, 0, 1.0},
          {QUARTZ_FLAGS_CHANGED, RIGHT_COMMAND_KEY, CMD, 1.15},
          {QUARTZ_FLAGS_CHANGED, RIGHT_COMMAND_KEY, 0, 1.2}},
         0},
        {"a quick run of four taps fires once",
         join({command_tap(1.0), command_tap(1.2), command_tap(1.4), command_tap(1.6)}), 1},
        {"fallback with exactly Command and Shift", key_press(D_KEY, CMD | SHIFT, 1.0, 1.1), 1},
        {"fallback held down: auto-repeat is ignored",
         {{QUARTZ_KEY_DOWN, D_KEY, CMD | SHIFT, 1.0},
          {QUARTZ_KEY_DOWN, D_KEY, CMD | SHIFT, 1.05},
          {QUARTZ_KEY_DOWN, D_KEY, CMD | SHIFT, 1.1},
          {QUARTZ_KEY_UP, D_KEY, CMD | SHIFT, 1.2},
          {QUARTZ_KEY_DOWN, D_KEY, CMD | SHIFT, 1.3}},
         2},
        {"fallback with Option added", key_press(D_KEY, CMD | SHIFT | OPTION, 1.0, 1.1), 0},
        {"fallback without Shift", key_press(D_KEY, CMD, 1.0, 1.1), 0},
        {"double tap disabled: taps do nothing", join({command_tap(1.0), command_tap(1.2)}), 0,
         false},
        {"double tap disabled: the fallback still works", key_press(D_KEY, CMD | SHIFT, 1.0, 1.1),
         1, false},
    };
    for (const Case &test_case : cases) {
        MacOSGestures gestures(test_case.double_tap, fallback);
        int toggles = 0;
        for (const TapEvent &event : test_case.events) {
            toggles += gestures.feed(event.type, event.key_code, event.flags, event.time) ? 1 : 0;
        }
        EXPECT_EQ(toggles, test_case.toggles) << test_case.name;
    }
}

// Quartz as the test sets it up: the permission answers, and a tap that runs until stopped and
// lets the test send key events through it.
class ScriptedTap : public EventTapLayer {
public:
    bool can_check_listen_access() override { return can_check; }
    bool can_request_listen_access() override { return can_request; }
    bool listen_access_granted() override {
        if (broken) {
            throw std::runtime_error("no Quartz here");
        }
        return granted;
    }
    void request_listen_access() override {
        ++requests;
        if (request_fails) {
            throw std::runtime_error("the request was refused");
        }
        granted = grant_on_request;
    }
    void run_tap(const Callbacks &callbacks) override {
        ++taps_created;
        if (tap_rejected) {
            throw std::runtime_error("macOS rejected the listen-only event tap");
        }
        {
            const std::lock_guard lock(mutex_);
            callbacks_ = &callbacks;
            stop_ = false;
        }
        callbacks.ready();
        std::unique_lock lock(mutex_);
        woke_.wait(lock, [this] { return stop_; });
        callbacks_ = nullptr;
    }
    void stop_run_loop() override {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        woke_.notify_all();
    }

    // Sends one event through the running tap, as macOS would on the tap's thread.
    void send(std::uint32_t type, std::int64_t key_code, std::uint64_t flags) {
        const std::lock_guard lock(mutex_);
        ASSERT_NE(callbacks_, nullptr) << "no tap is running";
        callbacks_->key(type, key_code, flags);
    }
    bool disabled_tap_comes_back() {
        const std::lock_guard lock(mutex_);
        return callbacks_ != nullptr && callbacks_->reenable();
    }

    bool can_check = true;
    bool can_request = true;
    bool granted = true;
    bool grant_on_request = true;
    bool broken = false;
    bool request_fails = false;
    bool tap_rejected = false;
    int requests = 0;
    std::atomic<int> taps_created = 0;

private:
    // Guards callbacks_ and stop_, shared by the tap's thread and the test.
    std::mutex mutex_;
    std::condition_variable woke_;
    const Callbacks *callbacks_ = nullptr;
    bool stop_ = false;
};

class MacOSHotkeyBackendTest : public ::testing::Test {
protected:
    std::unique_ptr<MacOSHotkeyBackend> backend(
        const QString &fallback = QStringLiteral("cmd+shift+d")) {
        auto made = std::make_unique<MacOSHotkeyBackend>(fallback, true, tap_, PlatformKind::MacOS,
                                                         [this] { return now_.load(); });
        QObject::connect(made.get(), &HotkeyBackend::toggleRequested, [this] { ++toggles_; });
        return made;
    }

    std::shared_ptr<ScriptedTap> tap_ = std::make_shared<ScriptedTap>();
    std::atomic<double> now_ = 10.0;
    std::atomic<int> toggles_ = 0;
};

TEST_F(MacOSHotkeyBackendTest, ProbeReportsPlatformComboAndPermission) {
    const QString bridge_free_quartz_hint = QStringLiteral(
        "Update to macOS 10.15 or later, whose ApplicationServices framework (Quartz) provides "
        "the Input Monitoring calls.");
    struct Case {
        const char *name;
        std::function<void(ScriptedTap &)> arrange;
        BackendStatus expected;
        QString fallback = QStringLiteral("cmd+shift+d");
    };
    const std::vector<Case> cases = {
        {"granted", [](ScriptedTap &) {}, BackendStatus::ready("Quartz listen-only event tap")},
        {"not granted", [](ScriptedTap &tap) { tap.granted = false; },
         BackendStatus::unavailable("Input Monitoring permission is not granted",
                                    INPUT_MONITORING_HINT)},
        {"no preflight", [](ScriptedTap &tap) { tap.can_check = false; },
         BackendStatus::unavailable("Quartz lacks Input Monitoring support",
                                    bridge_free_quartz_hint)},
        {"Quartz broken", [](ScriptedTap &tap) { tap.broken = true; },
         BackendStatus::unavailable("Quartz is unavailable: no Quartz here",
                                    bridge_free_quartz_hint)},
        {"fallback without a key code", [](ScriptedTap &) {},
         BackendStatus::unavailable("unsupported fallback combo: cmd+f5",
                                    "Use one key with modifiers, for example cmd+shift+d."),
         QStringLiteral("cmd+f5")},
    };
    for (const Case &test_case : cases) {
        tap_ = std::make_shared<ScriptedTap>();
        test_case.arrange(*tap_);
        auto probed = backend(test_case.fallback);
        EXPECT_EQ(probed->probe(), test_case.expected) << test_case.name;
        EXPECT_EQ(probed->status(), test_case.expected) << test_case.name;
    }
    EXPECT_EQ(MacOSHotkeyBackend(QStringLiteral("cmd+shift+d"), true, tap_, PlatformKind::Windows)
                  .probe(),
              BackendStatus::unavailable("macOS-only backend"));
}

TEST_F(MacOSHotkeyBackendTest, WithoutPermissionStartMakesNoTap) {
    tap_->granted = false;
    auto refused = backend();
    EXPECT_FALSE(refused->start());
    EXPECT_EQ(refused->status().fix_hint, INPUT_MONITORING_HINT);
    EXPECT_EQ(tap_->taps_created, 0);
}

TEST_F(MacOSHotkeyBackendTest, RequestingInputMonitoringMovesTheStatus) {
    tap_->granted = false;
    auto asking = backend();
    asking->probe();

    tap_->grant_on_request = false;
    EXPECT_EQ(asking->request_input_monitoring_access().detail,
              "Input Monitoring permission is not granted");
    tap_->grant_on_request = true;
    EXPECT_EQ(asking->request_input_monitoring_access(),
              BackendStatus::ready("Quartz listen-only event tap"));
    EXPECT_EQ(tap_->requests, 2);

    tap_->request_fails = true;
    EXPECT_EQ(asking->request_input_monitoring_access(),
              BackendStatus::unavailable("Input Monitoring request failed: the request was refused",
                                         INPUT_MONITORING_HINT));
    tap_->can_request = false;
    EXPECT_EQ(asking->request_input_monitoring_access(),
              BackendStatus::unavailable("Quartz cannot request Input Monitoring access",
                                         INPUT_MONITORING_HINT));
    EXPECT_EQ(asking->status().detail, "Quartz cannot request Input Monitoring access");
}

TEST_F(MacOSHotkeyBackendTest, RunningTapTurnsGesturesIntoToggles) {
    auto running = backend();
    ASSERT_TRUE(running->start());
    EXPECT_TRUE(running->start()) << "already running";
    EXPECT_EQ(tap_->taps_created, 1);

    for (const TapEvent &event : join({command_tap(10.0), command_tap(10.2)})) {
        now_ = event.time;
        tap_->send(event.type, event.key_code, event.flags);
    }
    tap_->send(QUARTZ_KEY_DOWN, D_KEY, CMD | SHIFT);
    tap_->send(13, D_KEY, CMD | SHIFT);  // a mouse event the mask let through is ignored
    EXPECT_EQ(toggles_, 2);
    EXPECT_TRUE(tap_->disabled_tap_comes_back());

    running->stop();
    running->stop();
    EXPECT_TRUE(running->start()) << "a fresh tap after a stop";
    EXPECT_EQ(tap_->taps_created, 2);
}

TEST_F(MacOSHotkeyBackendTest, RejectedTapIsReportedWithItsReason) {
    tap_->tap_rejected = true;
    auto rejected = backend();
    EXPECT_FALSE(rejected->start());
    EXPECT_EQ(rejected->status(),
              BackendStatus::unavailable(
                  "Quartz event tap failed: macOS rejected the listen-only event tap",
                  INPUT_MONITORING_HINT));
}

}  // namespace
}  // namespace dikto
