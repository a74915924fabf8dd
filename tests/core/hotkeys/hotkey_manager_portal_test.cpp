// SPDX-License-Identifier: MIT
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "core/hotkeys/hotkey_manager.h"
#include "core/hotkeys/linux/portal_hotkey_backend.h"
#include "core/settings/settings_service.h"
#include "tests/core/hotkeys/fake_shortcuts_portal.h"
#include "tests/core/hotkeys/scripted_hotkey_backend.h"
#include "tests/support/app_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/session_bus.h"

namespace dikto {
namespace {

// The application's default backends against a portal on the session bus. A test executable of
// its own: Qt keeps the first session-bus connection of a process for good.
TEST(HotkeyManagerPortalTest, AWorkingPortalIsActiveOnceBoundAndTheLaterBackendsStayUnprobed) {
    testing::SessionBus bus;
    ASSERT_TRUE(bus.running());
    testing::PortalScript script;
    script.bind_response = QList<QVariant>{
        QVariant::fromValue(0u),
        QVariant::fromValue(QVariantMap{
            {QStringLiteral("shortcuts"), testing::bound_shortcuts({TOGGLE_ID, PTT_ID})}})};
    testing::FakeShortcutsPortal portal(bus.address(), script);
    ASSERT_TRUE(portal.registered());
    testing::ScopedEnv env;
    env.set("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    env.set("XDG_SESSION_TYPE", "wayland");
    QTemporaryDir home;
    SettingsService settings(home.filePath(QStringLiteral("config.json")));

    HotkeyManager manager(&settings);
    ASSERT_TRUE(manager.start());

    // The binding is confirmed by the portal's answer, which comes after start().
    ASSERT_TRUE(testing::wait_until([&] {
        return manager.active_backend() != nullptr && manager.active_backend()->id() == "portal";
    }));
    const QVariantList rows = manager.statusList();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap()["detail"], "portal session active");
    EXPECT_EQ(rows[0].toMap()["active"], "yes");
    for (const int later : {1, 2}) {
        EXPECT_EQ(rows[later].toMap()["detail"], "not probed yet");
        EXPECT_EQ(rows[later].toMap()["active"], "no");
    }
    manager.stop();
}

// A portal that cannot bind the shortcuts must not leave the user without any: the manager moves
// on to the next backend, and no row says active while no shortcut can fire.
TEST(HotkeyManagerPortalTest, APortalThatFailsAfterStartingHandsOverToTheNextBackend) {
    testing::SessionBus bus;
    ASSERT_TRUE(bus.running());
    struct Case {
        const char *name;
        testing::PortalScript script;
        const char *detail;
    };
    testing::PortalScript refused;
    refused.create_response = QList<QVariant>{QVariant::fromValue(2u), QVariantMap{}};
    testing::PortalScript silent;
    silent.create_response_silent = true;
    testing::PortalScript bound_nothing;
    bound_nothing.bind_response =
        QList<QVariant>{QVariant::fromValue(0u),
                        QVariant::fromValue(QVariantMap{
                            {QStringLiteral("shortcuts"), testing::bound_shortcuts({})}})};
    const Case cases[] = {
        {"refused", refused, "the desktop refused the portal session (response 2)"},
        {"never answered", silent, "the desktop did not make the shortcut session within 0.3 s"},
        {"bound nothing", bound_nothing, "the portal bound no shortcuts"},
    };
    for (const Case &test_case : cases) {
        SCOPED_TRACE(test_case.name);
        testing::FakeShortcutsPortal portal(bus.address(), test_case.script);
        ASSERT_TRUE(portal.registered());
        QTemporaryDir home;
        SettingsService settings(home.filePath(QStringLiteral("config.json")));
        auto *shortcuts = new PortalHotkeyBackend(
            QStringLiteral("CTRL+ALT+d"), QStringLiteral("CTRL+SHIFT+space"), nullptr,
            QDBusConnection::connectToBus(bus.address(), QString::fromLatin1(test_case.name)));
        shortcuts->set_answer_limits(std::chrono::milliseconds(300),
                                     std::chrono::milliseconds(300));
        auto *x11 = new testing::ScriptedHotkeyBackend(
            QStringLiteral("x11"), BackendStatus::ready(QStringLiteral("XRecord grab")));
        HotkeyManager manager(&settings, HotkeyManager::Backends{shortcuts, x11});

        ASSERT_TRUE(manager.start());
        EXPECT_EQ(manager.pending_backend(), shortcuts);
        EXPECT_EQ(manager.active_backend(), nullptr);
        for (const QVariant &row : manager.statusList()) {
            EXPECT_EQ(row.toMap()["active"], "no") << "while the portal has bound nothing";
        }

        ASSERT_TRUE(testing::wait_until([&] { return manager.active_backend() == x11; },
                                        std::chrono::seconds(5)));
        const QVariantList rows = manager.statusList();
        EXPECT_EQ(rows[0].toMap()["state"], "unavailable");
        EXPECT_EQ(rows[0].toMap()["detail"], test_case.detail);
        EXPECT_EQ(rows[0].toMap()["active"], "no");
        EXPECT_EQ(rows[1].toMap()["active"], "yes");
        EXPECT_EQ(manager.pending_backend(), nullptr);
        manager.stop();
        QDBusConnection::disconnectFromBus(QString::fromLatin1(test_case.name));
    }
}

}  // namespace
}  // namespace dikto
