#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/inject/default_ladder_backends.h"
#include "core/inject/linux/wtype_backend.h"
#include "tests/support/scoped_env.h"
#include "tests/support/text_sink_process.h"

namespace dikto {
namespace {

// Typing into a real Wayland client under a headless wlroots compositor.
class WaylandDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qEnvironmentVariable("XDG_SESSION_TYPE"), "wayland") << "runs under with-sway.sh";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        ASSERT_TRUE(sink_.start(environment)) << "the client window never got the keyboard focus";
    }

    testing::TextSinkProcess sink_;
};

TEST_F(WaylandDeliveryTest, LadderSkipsTheMissingDaemonAndTypesThroughWtype) {
    const QTemporaryDir dir;
    testing::ScopedEnv env;
    env.set("YDOTOOL_SOCKET", dir.filePath(QStringLiteral("no-daemon.sock")).toUtf8());
    InjectionLadder ladder(default_ladder_backends({}));
    ladder.probe_all();
    const QVariantList statuses = ladder.statusList();
    EXPECT_EQ(statuses.at(0).toMap().value("detail"), "ydotoold is not running");
    EXPECT_EQ(statuses.at(3).toMap().value("state"), "degraded");

    const QString text = QStringLiteral("-n Hallå världen ✓ $(id); 'q' \"d\"");
    EXPECT_EQ(ladder.inject(text).backend_id, "wtype");
    EXPECT_TRUE(sink_.receives(text)) << sink_.received().toStdString();
}

TEST_F(WaylandDeliveryTest, LongTranscriptIsTypedWholeAndOnce) {
    QString text;
    for (int item = 1; text.size() < 2000; ++item) {
        text += QStringLiteral("Item %1 of the long dictation, delivered once. ").arg(item);
    }
    text.truncate(2000);
    EXPECT_TRUE(WtypeBackend().inject(text));
    EXPECT_TRUE(sink_.receives(text)) << sink_.received().size() << " characters";
    EXPECT_TRUE(sink_.arrived_only_once(text)) << "arrived twice";
}

}  // namespace
}  // namespace dikto
