#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/inject/linux/default_ladder_backends.h"
#include "core/inject/linux/wtype_backend.h"
#include "tests/support/app_process.h"
#include "tests/support/scoped_env.h"

namespace dikto {
namespace {

// Typing into a real Wayland client under a headless wlroots compositor.
class WaylandDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qEnvironmentVariable("XDG_SESSION_TYPE"), "wayland") << "runs under with-sway.sh";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        sink_.setProcessEnvironment(environment);
        sink_.start(qEnvironmentVariable("DIKTO_TEXT_SINK"), {sink_file()});
        ASSERT_TRUE(sink_.waitForStarted());
        ASSERT_TRUE(testing::wait_until([&] { return QFile::exists(sink_file()); }))
            << "the client window never got the keyboard focus";
    }

    void TearDown() override {
        sink_.kill();
        sink_.waitForFinished();
    }

    QString sink_file() const { return dir_.filePath(QStringLiteral("received.txt")); }
    QString received() const { return testing::read_text_file(sink_file()); }

    QTemporaryDir dir_;
    QProcess sink_;
};

TEST_F(WaylandDeliveryTest, LadderSkipsTheMissingDaemonAndTypesThroughWtype) {
    testing::ScopedEnv env;
    env.set("YDOTOOL_SOCKET", dir_.filePath(QStringLiteral("no-daemon.sock")).toUtf8());
    InjectionLadder ladder(default_ladder_backends({}));
    ladder.probe_all();
    const QVariantList statuses = ladder.statusList();
    EXPECT_EQ(statuses.at(0).toMap().value("detail"), "ydotoold is not running");
    EXPECT_EQ(statuses.at(2).toMap().value("state"), "degraded");

    const QString text = QStringLiteral("-n Hallå världen ✓ $(id); 'q' \"d\"");
    EXPECT_EQ(ladder.inject(text).backend_id, "wtype");
    EXPECT_TRUE(testing::wait_until([&] { return received() == text; }))
        << received().toStdString();
}

TEST_F(WaylandDeliveryTest, LongTranscriptIsTypedWholeAndOnce) {
    QString text;
    for (int item = 1; text.size() < 2000; ++item) {
        text += QStringLiteral("Item %1 of the long dictation, delivered once. ").arg(item);
    }
    text.truncate(2000);
    EXPECT_TRUE(WtypeBackend().inject(text));
    EXPECT_TRUE(testing::wait_until([&] { return received() == text; }))
        << received().size() << " characters";
    EXPECT_FALSE(testing::wait_until([&] { return received() != text; }, std::chrono::seconds(1)))
        << "arrived twice";
}

}  // namespace
}  // namespace dikto
