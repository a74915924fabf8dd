#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/ipc/single_instance.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"

namespace dikto {
namespace {

using testing::run_dikto;

const char *NO_INSTANCE_MESSAGE = "dikto: no running instance to talk to (start it with `dikto`)\n";

class CliProcessTest : public ::testing::Test {
protected:
    testing::TempHome home_;
};

TEST_F(CliProcessTest, VersionPrintsTheVersion) {
    const auto result = run_dikto({"--version"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(result.standard_output.startsWith("dikto 0."))
        << result.standard_output.toStdString();
}

TEST_F(CliProcessTest, UsageErrorsExitTwoAndSendNothing) {
    SingleInstance instance;
    ASSERT_TRUE(instance.acquire());
    QSignalSpy spy(&instance, &SingleInstance::verbReceived);

    for (const QStringList &arguments :
         {QStringList{"--toggle", "--start"}, QStringList{"--frobnicate"}}) {
        const auto result = run_dikto(arguments);
        EXPECT_EQ(result.exit_code, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.standard_error.contains("usage: dikto"));
        EXPECT_TRUE(result.standard_error.contains("error:"));
    }
    testing::wait_until([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(CliProcessTest, VerbWithoutInstanceExitsOneWithTheMessage) {
    const auto result = run_dikto({"--stop"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.standard_error, NO_INSTANCE_MESSAGE);
}

TEST_F(CliProcessTest, VerbReachesTheRunningInstanceOverTheSocket) {
    SingleInstance instance;
    ASSERT_TRUE(instance.acquire());
    QSignalSpy spy(&instance, &SingleInstance::verbReceived);

    const auto result = run_dikto({"--toggle"});
    EXPECT_EQ(result.exit_code, 0) << result.standard_error.toStdString();
    ASSERT_TRUE(testing::wait_until([&] { return spy.count() == 1; }));
    EXPECT_EQ(spy.at(0).at(0).toString(), "toggle");
}

}  // namespace
}  // namespace dikto
