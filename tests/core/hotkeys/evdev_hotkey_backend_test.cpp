// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/hotkeys/linux/evdev_hotkey_backend.h"
#include "core/hotkeys/linux/evdev_reader.h"
#include "core/hotkeys/linux/kernel_input_devices.h"
#include "core/log/fd_count.h"
#include "tests/core/hotkeys/backend_status_printer.h"
#include "tests/core/hotkeys/fake_input_devices.h"
#include "tests/support/app_process.h"

namespace dikto {
namespace {

using namespace std::chrono_literals;
using testing::FakeInputDevices;
using testing::key;
using testing::tap;

const std::string KEYBOARD = "/dev/input/event3";

std::vector<input_event> join(std::initializer_list<std::vector<input_event>> parts) {
    std::vector<input_event> all;
    for (const auto &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class EvdevHotkeyBackendTest : public ::testing::Test {
protected:
    std::unique_ptr<EvdevHotkeyBackend> started(const QString &modifier = QStringLiteral("ctrl")) {
        auto backend = std::make_unique<EvdevHotkeyBackend>(modifier, devices_);
        QObject::connect(backend.get(), &HotkeyBackend::toggleRequested, [this] { ++toggles_; });
        EXPECT_TRUE(backend->start());
        return backend;
    }
    // Waits until the reader holds the device open (the probe opens and closes it first).
    bool held(const std::string &path) {
        return testing::wait_until([&] { return devices_->held_open(path); }, 5s);
    }
    // Sends the events and waits until the reader has taken them in.
    void feed(const std::string &path, const std::vector<input_event> &events) {
        ASSERT_TRUE(devices_->send(path, events));
        std::this_thread::sleep_for(300ms);
    }

    std::shared_ptr<FakeInputDevices> devices_ = std::make_shared<FakeInputDevices>();
    std::atomic<int> toggles_ = 0;
};

TEST_F(EvdevHotkeyBackendTest, ProbeCountsKeyboardsAndExplainsWhatIsMissing) {
    EvdevHotkeyBackend backend(QStringLiteral("ctrl"), devices_);
    EXPECT_EQ(backend.probe(),
              BackendStatus::unavailable(
                  "no readable input devices",
                  "Join the input group: sudo usermod -aG input $USER, then re-login (or run `sg "
                  "input dikto` to try without re-login)."));
    EXPECT_FALSE(backend.start());

    devices_->plug("/dev/input/event0", false);
    devices_->plug(KEYBOARD);
    EXPECT_EQ(backend.probe(), BackendStatus::ready("1 keyboard device(s)"));
    EXPECT_EQ(backend.status(), BackendStatus::ready("1 keyboard device(s)"));

    devices_->plug("/dev/input/event9", true, true);
    EXPECT_EQ(backend.probe(),
              BackendStatus::unavailable("permission denied on /dev/input",
                                         "Join the input group: sudo usermod -aG input $USER, then "
                                         "re-login."));
}

TEST_F(EvdevHotkeyBackendTest, RealDeviceFolderWithoutInputDevicesIsUnavailable) {
    QTemporaryDir folder;
    QFile not_a_device(QDir(folder.path()).filePath("event0"));
    ASSERT_TRUE(not_a_device.open(QIODevice::WriteOnly));
    not_a_device.close();
    EvdevHotkeyBackend backend(QStringLiteral("ctrl"),
                               std::make_shared<KernelInputDevices>(folder.path().toStdString()));
    EXPECT_EQ(backend.probe().detail, "no readable input devices");
}

TEST_F(EvdevHotkeyBackendTest, DoubleTapOfLeftThenRightCtrlTogglesOnceDespiteAutoRepeat) {
    devices_->plug(KEYBOARD);
    auto backend = started();
    ASSERT_TRUE(held(KEYBOARD));

    feed(KEYBOARD, join({{key(KEY_LEFTCTRL, 1), key(KEY_LEFTCTRL, 2), key(KEY_LEFTCTRL, 2)},
                         {key(KEY_LEFTCTRL, 0)},
                         tap(KEY_RIGHTCTRL)}));
    EXPECT_EQ(toggles_, 1);

    feed(KEYBOARD, join({tap(KEY_LEFTCTRL), tap(KEY_C), tap(KEY_LEFTCTRL)}));
    EXPECT_EQ(toggles_, 1) << "another key between the taps spoils the pair";
}

TEST_F(EvdevHotkeyBackendTest, OnlyTheChosenModifierCounts) {
    struct Case {
        const char *modifier;
        std::vector<input_event> events;
        int toggles;
    };
    const std::vector<Case> cases = {
        {"alt", join({tap(KEY_LEFTALT), tap(KEY_RIGHTALT)}), 1},
        {"alt", join({tap(KEY_LEFTCTRL), tap(KEY_LEFTCTRL)}), 0},
        {"hyper", join({tap(KEY_LEFTCTRL), tap(KEY_LEFTCTRL)}), 0},
    };
    devices_->plug(KEYBOARD);
    for (std::size_t index = 0; index < cases.size(); ++index) {
        toggles_ = 0;
        auto backend = started(QString::fromLatin1(cases[index].modifier));
        ASSERT_TRUE(held(KEYBOARD));
        feed(KEYBOARD, cases[index].events);
        EXPECT_EQ(toggles_, cases[index].toggles) << cases[index].modifier << ", case " << index;
    }
}

TEST_F(EvdevHotkeyBackendTest, TapsOnTwoKeyboardsFormOneDoubleTap) {
    devices_->plug(KEYBOARD);
    devices_->plug("/dev/input/event7");
    auto backend = started();
    ASSERT_TRUE(held(KEYBOARD) && held("/dev/input/event7"));

    ASSERT_TRUE(devices_->send(KEYBOARD, tap(KEY_LEFTCTRL)));
    ASSERT_TRUE(devices_->send("/dev/input/event7", tap(KEY_RIGHTCTRL)));
    EXPECT_TRUE(testing::wait_until([&] { return toggles_ == 1; }, 2s));
}

TEST_F(EvdevHotkeyBackendTest, UnpluggedKeyboardIsReadAgainWhenItReturns) {
    devices_->plug(KEYBOARD);
    auto backend = started();
    ASSERT_TRUE(held(KEYBOARD));

    devices_->unplug(KEYBOARD);
    std::this_thread::sleep_for(300ms);
    devices_->plug(KEYBOARD);
    ASSERT_TRUE(held(KEYBOARD)) << "picked up again by a rescan, without a restart";

    feed(KEYBOARD, join({tap(KEY_LEFTCTRL), tap(KEY_LEFTCTRL)}));
    EXPECT_EQ(toggles_, 1);
}

TEST_F(EvdevHotkeyBackendTest, DeviceWithoutKeyEventsIsClosedAtOnceAndNeverRead) {
    const std::string sensor = "/dev/input/event5";
    devices_->plug(sensor, false);
    devices_->plug(KEYBOARD);
    auto backend = started();
    ASSERT_TRUE(held(KEYBOARD));

    const int keyboard_openings = devices_->openings(KEYBOARD);
    const int sensor_openings = devices_->openings(sensor);
    std::this_thread::sleep_for(std::chrono::duration<double>(EVDEV_RESCAN_INTERVAL_S) + 500ms);

    EXPECT_FALSE(devices_->held_open(sensor));
    EXPECT_TRUE(devices_->held_open(KEYBOARD));
    EXPECT_EQ(devices_->openings(KEYBOARD), keyboard_openings) << "a held device is not reopened";
    EXPECT_EQ(devices_->openings(sensor), sensor_openings + 1) << "tried again at each rescan";
}

TEST_F(EvdevHotkeyBackendTest, StopClosesEveryDescriptorItOpened) {
    const auto before = log::count_directory_entries(QStringLiteral("/proc/self/fd"));
    ASSERT_TRUE(before);
    {
        devices_->plug(KEYBOARD);
        devices_->plug("/dev/input/event5", false);
        auto backend = started();
        ASSERT_TRUE(held(KEYBOARD));

        const auto stopping = std::chrono::steady_clock::now();
        backend->stop();
        EXPECT_LT(std::chrono::steady_clock::now() - stopping, 50ms) << "stop does not wait";
        EXPECT_TRUE(testing::wait_until([&] { return !devices_->held_open(KEYBOARD); }, 1s));
    }
    devices_->close_test_ends();
    EXPECT_EQ(log::count_directory_entries(QStringLiteral("/proc/self/fd")), before);
}

}  // namespace
}  // namespace dikto
