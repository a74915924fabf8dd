// SPDX-License-Identifier: MIT
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/inject/default_ladder_backends.h"
#include "core/inject/linux/remote_desktop_backend.h"
#include "tests/support/scoped_env.h"
#include "tests/support/text_sink_process.h"

namespace dikto {
namespace {

// Typing into a real Wayland client of KWin through the desktop portal, as on KDE Plasma: the
// test process and the target window are both clients of a headless KWin.
class KdeWaylandDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), "KDE")
            << "runs under with-kde-wayland.sh";
        ASSERT_TRUE(sink_.start()) << "the client window never got the keyboard focus";
    }

    testing::TextSinkProcess sink_;
};

TEST_F(KdeWaylandDeliveryTest, LadderChoosesThePortalAndTypesAscii) {
    const QTemporaryDir dir;
    testing::ScopedEnv env;
    env.set("YDOTOOL_SOCKET", dir.filePath(QStringLiteral("no-daemon.sock")).toUtf8());
    InjectionLadder ladder(default_ladder_backends({}));
    ladder.probe_all();

    const QString text = QStringLiteral("-n Hello, World! $(id); 'q' \"d\" ~`|\\{}[]<>^%#@&*+=_?");
    EXPECT_EQ(ladder.inject(text).backend_id, "portal-keyboard");
    EXPECT_TRUE(sink_.receives(text)) << sink_.received().toStdString();
    EXPECT_TRUE(sink_.arrived_only_once(text)) << "arrived twice";
}

TEST_F(KdeWaylandDeliveryTest, TextTheLayoutCannotTypeArrivesWholeThroughThePastePath) {
    RemoteDesktopBackend rung;
    ASSERT_TRUE(rung.probe().usable());
    const QString text = QStringLiteral("Café déjà vu ✓ — Smörgås\nline two");
    EXPECT_TRUE(rung.inject(text));
    EXPECT_TRUE(sink_.receives(text)) << sink_.received().toStdString();
    EXPECT_TRUE(sink_.arrived_only_once(text)) << "arrived twice";
}

}  // namespace
}  // namespace dikto
