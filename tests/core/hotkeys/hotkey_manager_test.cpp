// SPDX-License-Identifier: MIT
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <thread>

#include "core/hotkeys/hotkey_manager.h"
#include "core/hotkeys/linux/evdev_hotkey_backend.h"
#include "core/hotkeys/linux/portal_hotkey_backend.h"
#include "core/hotkeys/linux/x11_hotkey_backend.h"
#include "core/hotkeys/macos_input_monitoring.h"
#include "core/settings/settings_service.h"
#include "tests/core/hotkeys/scripted_hotkey_backend.h"
#include "tests/support/app_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"

namespace dikto {
namespace {

using testing::LogCapture;
using testing::ScriptedHotkeyBackend;
using Throws = ScriptedHotkeyBackend::Throws;

const BackendStatus READY = BackendStatus::ready(QStringLiteral("listening"));
const BackendStatus MISSING =
    BackendStatus::unavailable(QStringLiteral("not here"), QStringLiteral("Install it."));

class HotkeyManagerTest : public ::testing::Test {
protected:
    ScriptedHotkeyBackend *backend(QString id, BackendStatus probe_answer, bool start_answer = true,
                                   Throws throws = Throws::Never) {
        auto *created =
            new ScriptedHotkeyBackend(std::move(id), std::move(probe_answer), start_answer, throws);
        supplied_.append(created);
        return created;
    }

    HotkeyManager &manager() {
        if (!manager_) {
            manager_ = std::make_unique<HotkeyManager>(&settings_, supplied_);
        }
        return *manager_;
    }

    QVariantMap row(int index) { return manager().statuses().at(index).toMap(); }

    QTemporaryDir home_;
    SettingsService settings_{home_.filePath(QStringLiteral("config.json"))};
    HotkeyManager::Backends supplied_;
    std::unique_ptr<HotkeyManager> manager_;
};

TEST_F(HotkeyManagerTest, StartsTheFirstUsableBackendAndLeavesLaterOnesUnprobed) {
    auto *missing = backend("portal", MISSING);
    auto *refusing = backend("x11", READY, false);
    auto *working = backend("second", READY);
    auto *later = backend("third", READY);
    LogCapture log("dikto.hotkeys", log::Level::Info);

    EXPECT_TRUE(manager().start());

    EXPECT_EQ(manager().active_backend(), working);
    EXPECT_EQ(missing->starts, 0);
    EXPECT_EQ(refusing->starts, 1);
    EXPECT_EQ(later->probes, 0);
    EXPECT_EQ(row(0), (QVariantMap{{"id", "portal"},
                                   {"name", "portal backend"},
                                   {"state", "unavailable"},
                                   {"detail", "not here"},
                                   {"fixHint", "Install it."},
                                   {"active", "no"}}));
    EXPECT_EQ(row(2)["active"], "yes");
    EXPECT_EQ(row(3)["detail"], "not probed yet");
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"hotkey backend portal: not here",
                                                        "hotkey backend x11: listening",
                                                        "hotkeys active via second"}));
}

TEST_F(HotkeyManagerTest, ABackendThatThrowsBecomesAFailedStatusAndTheNextStarts) {
    for (const Throws throws : {Throws::InProbe, Throws::InStart}) {
        supplied_.clear();
        manager_.reset();
        backend("broken", READY, true, throws);
        auto *next = backend("next", READY);
        LogCapture log("dikto.hotkeys", log::Level::Info);

        EXPECT_TRUE(manager().start());

        EXPECT_EQ(manager().active_backend(), next);
        EXPECT_EQ(row(0)["state"], "unavailable");
        EXPECT_TRUE(row(0)["detail"].toString().startsWith("crashed: "));
        EXPECT_EQ(row(0)["fixHint"],
                  "This is a bug worth reporting — the app continues without it.");
        ASSERT_FALSE(log.starting_with("hotkey backend broken crashed: ").empty());
        EXPECT_EQ(log.starting_with("hotkey backend broken crashed: ")[0].level,
                  log::Level::Warning);
    }
}

TEST_F(HotkeyManagerTest, EvdevIsNotEvenProbedUnlessTheUserOptedIn) {
    auto *evdev = backend("evdev", READY);
    EXPECT_FALSE(manager().start());
    EXPECT_EQ(evdev->probes, 0);
    EXPECT_EQ(row(0)["detail"], "not probed yet");

    settings_.setEvdevEnabled(true);
    EXPECT_TRUE(manager().start());
    EXPECT_EQ(manager().active_backend(), evdev);
}

// The double tap is a gesture of its own: the user who opted in gets it beside the shortcuts.
TEST_F(HotkeyManagerTest, AnOptedInDoubleTapRunsBesideTheActiveShortcutBackend) {
    auto *x11 = backend("x11", READY);
    auto *evdev = backend("evdev", READY);
    settings_.setEvdevEnabled(true);
    QSignalSpy toggles(&manager(), &HotkeyManager::toggleRequested);

    EXPECT_TRUE(manager().start());

    EXPECT_EQ(manager().active_backend(), x11);
    EXPECT_EQ(evdev->starts, 1);
    EXPECT_EQ(row(0)["active"], "yes");
    EXPECT_EQ(row(1)["active"], "yes");
    emit evdev->toggleRequested();
    emit x11->toggleRequested();
    EXPECT_EQ(toggles.count(), 2);

    manager().stop();
    EXPECT_EQ(x11->stops, 1);
    EXPECT_EQ(evdev->stops, 1);
    EXPECT_EQ(row(1)["active"], "no");
}

TEST_F(HotkeyManagerTest, NothingUsableNamesTheCommandLineFallback) {
    backend("portal", MISSING);
    backend("x11", MISSING);
    QSignalSpy changes(&manager(), &HotkeyManager::statusesChanged);
    LogCapture log("dikto.hotkeys", log::Level::Info);

    EXPECT_FALSE(manager().start());

    EXPECT_EQ(manager().active_backend(), nullptr);
    EXPECT_GE(changes.count(), 1);
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages().back(), "no hotkey backend available — use `dikto --toggle` bindings");
}

TEST_F(HotkeyManagerTest, SuppliedListIsKeptAcrossRestarts) {
    auto *first = backend("first", MISSING);
    auto *second = backend("second", READY);
    manager().start();
    manager().restart();
    manager().restart();

    EXPECT_EQ(manager().backends(), (HotkeyManager::Backends{first, second}));
    EXPECT_EQ(first->probes, 3);
    EXPECT_EQ(second->starts, 3);
    EXPECT_EQ(second->stops, 2) << "each restart first stops the running backend";
    EXPECT_EQ(first->parent(), &manager());
}

TEST_F(HotkeyManagerTest, RestartDoesNothingWhileHotkeysAreDisabled) {
    auto *only = backend("only", READY);
    settings_.setHotkeysEnabled(false);
    manager().restart();
    EXPECT_EQ(only->probes, 0);

    settings_.setHotkeysEnabled(true);
    manager().restart();
    EXPECT_EQ(manager().active_backend(), only);

    manager().stop();
    EXPECT_EQ(manager().active_backend(), nullptr);
    EXPECT_EQ(only->stops, 1);
}

TEST_F(HotkeyManagerTest, ShortcutsFromAListenerThreadArriveOnTheManagersThread) {
    auto *listener = backend("listener", READY);
    manager().start();
    QThread *received_on = nullptr;
    int toggles = 0;
    int presses = 0;
    int releases = 0;
    QObject::connect(&manager(), &HotkeyManager::toggleRequested, [&] {
        received_on = QThread::currentThread();
        ++toggles;
    });
    QObject::connect(&manager(), &HotkeyManager::pttPressed, [&] { ++presses; });
    QObject::connect(&manager(), &HotkeyManager::pttReleased, [&] { ++releases; });

    std::thread([listener] {
        emit listener->toggleRequested();
        emit listener->pttPressed();
        emit listener->pttReleased();
    }).join();

    ASSERT_TRUE(testing::wait_until([&] { return releases == 1; }));
    EXPECT_EQ(received_on, QThread::currentThread());
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(presses, 1);
}

// A macOS backend that is refused until the user grants Input Monitoring.
class InputMonitoredBackend : public ScriptedHotkeyBackend, public MacOSInputMonitoring {
public:
    explicit InputMonitoredBackend(BackendStatus granted)
        : ScriptedHotkeyBackend("macos", granted), granted_(granted) {}
    BackendStatus request_input_monitoring_access() override {
        set_status(granted_);
        return granted_;
    }

private:
    const BackendStatus granted_;
};

TEST_F(HotkeyManagerTest, InputMonitoringRequestStartsAgainOnlyWhenGranted) {
    auto *refused = new InputMonitoredBackend(MISSING);
    supplied_.append(refused);
    EXPECT_FALSE(manager().requestMacOSInputMonitoring());
    EXPECT_EQ(refused->starts, 0);

    manager_.reset();
    supplied_ = {new InputMonitoredBackend(READY)};
    QSignalSpy changes(&manager(), &HotkeyManager::statusesChanged);
    EXPECT_TRUE(manager().requestMacOSInputMonitoring());
    EXPECT_GE(changes.count(), 1);

    manager_.reset();
    supplied_ = {backend("macos", READY)};
    EXPECT_FALSE(manager().requestMacOSInputMonitoring()) << "a backend that cannot ask";
}

TEST(HotkeyManagerDefaultsTest, RestartBuildsFreshBackendsCarryingTheNewCombo) {
    testing::ScopedEnv env;
    env.set("XDG_SESSION_TYPE", "wayland");
    QTemporaryDir home;
    SettingsService settings(home.filePath(QStringLiteral("config.json")));
    HotkeyManager manager(&settings);
    const HotkeyManager::Backends before = manager.backends();
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(qobject_cast<PortalHotkeyBackend *>(before[0])->toggle_trigger(), "CTRL+ALT+d");

    settings.setHotkeyToggle(QStringLiteral("ctrl+alt+x"));
    settings.setEvdevModifier(QStringLiteral("alt"));
    manager.restart();

    const HotkeyManager::Backends after = manager.backends();
    ASSERT_EQ(after.size(), 3);
    for (int index = 0; index < 3; ++index) {
        EXPECT_NE(after[index], before[index]);
    }
    const auto *portal = qobject_cast<PortalHotkeyBackend *>(after[0]);
    const auto *x11 = qobject_cast<X11HotkeyBackend *>(after[1]);
    const auto *evdev = qobject_cast<EvdevHotkeyBackend *>(after[2]);
    ASSERT_TRUE(portal && x11 && evdev);
    EXPECT_EQ(portal->toggle_trigger(), "CTRL+ALT+x");
    EXPECT_EQ(portal->ptt_trigger(), "CTRL+SHIFT+space");
    EXPECT_EQ(x11->toggle_combo().key, "x");
    EXPECT_EQ(evdev->modifier(), "alt");
    EXPECT_EQ(manager.statuses().at(1).toMap()["detail"], "not an X11 session");
}

}  // namespace
}  // namespace dikto
