#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "core/ipc/single_instance.h"
#include "tests/support/app_process.h"
#include "tests/support/scoped_env.h"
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

TEST_F(CliProcessTest, VerbFindsTheInstanceInTheRuntimeDirectory) {
    QTemporaryDir runtime;
    testing::ScopedEnv environment;
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    SingleInstance instance;
    ASSERT_TRUE(instance.acquire());
    ASSERT_TRUE(QFileInfo(instance.socket_path()).dir() == QDir(runtime.path()));
    QSignalSpy spy(&instance, &SingleInstance::verbReceived);

    const auto result = run_dikto({"--settings"});
    EXPECT_EQ(result.exit_code, 0) << result.standard_error.toStdString();
    ASSERT_TRUE(testing::wait_until([&] { return spy.count() == 1; }));
    EXPECT_EQ(spy.at(0).at(0).toString(), "settings");
}

TEST_F(CliProcessTest, RefusedSocketFolderIsNamedWithItsFix) {
    QTemporaryDir shared;
    testing::ScopedEnv environment;
    environment.set("TMPDIR", QFile::encodeName(shared.path()));
    environment.unset("XDG_RUNTIME_DIR");
    const QString folder =
        shared.path() + QStringLiteral("/dikto-runtime-") + QString::number(::geteuid());
    ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);

    const auto result = run_dikto({"--stop"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.standard_error,
              QStringLiteral("dikto: refusing the socket folder %1: it is open to other users "
                             "(mode 0777); remove it (rm -r %1) or set XDG_RUNTIME_DIR to a "
                             "folder only you can use\n")
                      .arg(folder) +
                  NO_INSTANCE_MESSAGE);
}

}  // namespace
}  // namespace dikto
