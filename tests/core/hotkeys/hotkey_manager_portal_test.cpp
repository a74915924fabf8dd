// SPDX-License-Identifier: MIT
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "core/hotkeys/hotkey_manager.h"
#include "core/hotkeys/linux/portal_hotkey_backend.h"
#include "core/settings/settings_service.h"
#include "tests/core/hotkeys/fake_shortcuts_portal.h"
#include "tests/support/app_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/session_bus.h"

namespace dikto {
namespace {

// The application's default backends against a portal on the session bus. A test executable of
// its own: Qt keeps the first session-bus connection of a process for good.
TEST(HotkeyManagerPortalTest, AWorkingPortalIsActiveAndTheLaterBackendsStayUnprobed) {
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
    settings.setEvdevEnabled(true);

    HotkeyManager manager(&settings);
    ASSERT_TRUE(manager.start());

    EXPECT_EQ(manager.active_backend()->id(), "portal");
    // The session is confirmed by the portal's answer, which comes after start().
    EXPECT_TRUE(testing::wait_until([&] {
        return manager.statusList().constFirst().toMap()["detail"] == "portal session active";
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

}  // namespace
}  // namespace dikto
