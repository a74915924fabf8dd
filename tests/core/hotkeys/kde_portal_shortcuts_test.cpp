// SPDX-License-Identifier: MIT
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "core/hotkeys/hotkey_manager.h"
#include "core/settings/settings_service.h"
#include "tests/support/app_process.h"

namespace dikto {
namespace {

bool xdotool(const QStringList &arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The application's default backends against Debian's real desktop portal with its KDE
// GlobalShortcuts backend (run under with-kde-portal.sh): the two shortcuts are bound, and real
// key presses on the X display come back as toggle and push-to-talk.
bool outside_plasma() {
    return !qEnvironmentVariableIsEmpty("DIKTO_KDE_BACKEND_DESKTOP");
}

TEST(KdePortalShortcutsTest, BindsBothShortcutsAndDeliversRealKeyPresses) {
    ASSERT_EQ(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), "KDE") << "runs under with-kde-portal.sh";
    if (outside_plasma()) {
        GTEST_SKIP() << "the back-end runs as outside Plasma";
    }
    QTemporaryDir home;
    SettingsService settings(home.filePath(QStringLiteral("config.json")));
    HotkeyManager manager(&settings);
    QSignalSpy toggles(&manager, &HotkeyManager::toggleRequested);
    QSignalSpy presses(&manager, &HotkeyManager::pttPressed);
    QSignalSpy releases(&manager, &HotkeyManager::pttReleased);

    ASSERT_TRUE(manager.start());
    // The binding is confirmed by a response that arrives after start(); only then is the
    // portal active.
    ASSERT_TRUE(testing::wait_until([&] {
        return manager.active_backend() != nullptr && manager.active_backend()->id() == "portal";
    })) << manager.statusList().constFirst().toMap()["detail"].toString().toStdString() << " / "
        << manager.statusList().constFirst().toMap()["fixHint"].toString().toStdString();
    EXPECT_EQ(manager.statusList().constFirst().toMap()["state"], "ready");
    testing::wait_until([] { return false; }, std::chrono::milliseconds(300));

    ASSERT_TRUE(xdotool({"key", "ctrl+alt+d"}));
    ASSERT_TRUE(testing::wait_until([&] { return toggles.count() == 1; }));

    ASSERT_TRUE(xdotool({"keydown", "ctrl+shift+space"}));
    ASSERT_TRUE(testing::wait_until([&] { return presses.count() == 1; }));
    testing::wait_until([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(releases.count(), 0) << "released while still held";
    ASSERT_TRUE(xdotool({"keyup", "ctrl+shift+space"}));
    ASSERT_TRUE(testing::wait_until([&] { return releases.count() == 1; }));
    EXPECT_EQ(toggles.count(), 1);
    manager.stop();
}

// Debian's KDE back-end started outside a Plasma session serves no global shortcuts, while the
// portal in front of it still offers them ("No such interface" in the portal's log, and the
// session request answered with response 2). The X11 key listener must take over, and the
// portal's row must say why it is not used.
TEST(KdePortalShortcutsTest, OutsidePlasmaTheX11ListenerTakesOver) {
    ASSERT_EQ(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), "KDE") << "runs under with-kde-portal.sh";
    if (!outside_plasma()) {
        GTEST_SKIP() << "runs as kde_portal_outside_plasma_test";
    }
    QTemporaryDir home;
    SettingsService settings(home.filePath(QStringLiteral("config.json")));
    HotkeyManager manager(&settings);
    QSignalSpy toggles(&manager, &HotkeyManager::toggleRequested);

    ASSERT_TRUE(manager.start());
    ASSERT_TRUE(testing::wait_until(
        [&] {
            return manager.active_backend() != nullptr && manager.active_backend()->id() == "x11";
        },
        std::chrono::seconds(15)))
        << manager.statusList().constFirst().toMap()["detail"].toString().toStdString();
    const QVariantMap portal_row = manager.statusList().constFirst().toMap();
    EXPECT_EQ(portal_row["state"], "unavailable");
    EXPECT_EQ(portal_row["active"], "no");
    EXPECT_EQ(portal_row["detail"], "the desktop refused the portal session (response 2)");
    EXPECT_EQ(manager.statusList().at(1).toMap()["active"], "yes");

    testing::wait_until([] { return false; }, std::chrono::milliseconds(300));
    ASSERT_TRUE(xdotool({"key", "ctrl+alt+d"}));
    EXPECT_TRUE(testing::wait_until([&] { return toggles.count() == 1; }));
    manager.stop();
}

}  // namespace
}  // namespace dikto
