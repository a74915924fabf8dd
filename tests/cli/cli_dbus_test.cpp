#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/ipc/single_instance.h"
#include "tests/support/app_process.h"
#include "tests/support/session_bus.h"
#include "tests/support/temp_home.h"

namespace dikto {
namespace {

// Verbs go over D-Bus first and fall back to the socket; the instance's D-Bus service is played
// by a small fake on a private bus.
class CliDBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus_.running());
        environment_ = testing::child_environment();
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address());
        ASSERT_TRUE(instance_.acquire());
    }

    void TearDown() override {
        service_.kill();
        service_.waitForFinished();
    }

    void start_service(const QStringList &extra = {}) {
        service_.setProcessEnvironment(environment_);
        service_.start(QStringLiteral("/usr/bin/python3"),
                       QStringList{qEnvironmentVariable("DIKTO_SOURCE_DIR") +
                                       QStringLiteral("/tests/cli/fake_dikto_service.py"),
                                   call_log()} +
                           extra);
        ASSERT_TRUE(service_.waitForReadyRead(10000)) << "the fake service did not start";
    }

    QString call_log() const { return dir_.filePath(QStringLiteral("calls")); }

    testing::TempHome home_;
    testing::SessionBus bus_;
    QProcessEnvironment environment_;
    QProcess service_;
    QTemporaryDir dir_;
    SingleInstance instance_;
    QSignalSpy socket_verbs_{&instance_, &SingleInstance::verbReceived};
};

TEST_F(CliDBusTest, EachVerbCallsItsMethodAndSkipsTheSocket) {
    start_service();
    for (const QString verb : {"toggle", "start", "stop", "cancel", "settings"}) {
        EXPECT_EQ(
            testing::run_dikto({"--" + verb}, std::chrono::seconds(20), environment_).exit_code, 0);
    }
    EXPECT_EQ(testing::read_text_file(call_log()),
              "Toggle\nStartListening\nStopListening\nCancel\nShowSettings\n");
    testing::wait_until([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(socket_verbs_.count(), 0);
}

TEST_F(CliDBusTest, ErrorReplyFallsBackToTheSocket) {
    start_service({QStringLiteral("--fail")});
    EXPECT_EQ(testing::run_dikto({"--toggle"}, std::chrono::seconds(20), environment_).exit_code,
              0);
    EXPECT_EQ(testing::read_text_file(call_log()), "Toggle\n");
    ASSERT_TRUE(testing::wait_until([&] { return socket_verbs_.count() == 1; }));
    EXPECT_EQ(socket_verbs_.at(0).at(0).toString(), "toggle");
}

TEST_F(CliDBusTest, ARefusedStartIsPrintedAndFailsWithoutTheSocket) {
    start_service({QStringLiteral("--refuse")});
    const auto result = testing::run_dikto({"--toggle"}, std::chrono::seconds(20), environment_);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.standard_error, "dikto: No speech model installed\nDownload a model first.\n");
    EXPECT_EQ(testing::read_text_file(call_log()), "Toggle\n");
    testing::wait_until([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(socket_verbs_.count(), 0) << "the verb was not delivered a second time";
}

TEST_F(CliDBusTest, BusWithoutTheServiceFallsBackToTheSocket) {
    EXPECT_EQ(testing::run_dikto({"--stop"}, std::chrono::seconds(20), environment_).exit_code, 0);
    ASSERT_TRUE(testing::wait_until([&] { return socket_verbs_.count() == 1; }));
    EXPECT_EQ(socket_verbs_.at(0).at(0).toString(), "stop");
}

}  // namespace
}  // namespace dikto
