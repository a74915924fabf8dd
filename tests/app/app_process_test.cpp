#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/app_process.h"
#include "tests/support/session_bus.h"
#include "tests/support/temp_home.h"

namespace dikto {
namespace {

using testing::read_text_file;
using testing::run_dikto;
using testing::wait_until;

// The application as a real process in a private home.
class AppProcessTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto *process : {&first_, &relaunch_}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
    }

    QString log() const { return read_text_file(home_.log_file()); }
    int log_count(const QString &text) const { return log().count(text); }

    // Starts the app and waits until it owns the single-instance socket.
    void start(QProcess &process,
               const QProcessEnvironment &environment = testing::child_environment()) {
        const int starts_before = log_count("starting (log: ");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(testing::dikto_executable(), {});
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_TRUE(wait_until([&] { return log_count("starting (log: ") > starts_before; }));
        // Verbs are handled once the shell runs its event loop.
        const int handled_before = log_count("verb received: settings");
        ASSERT_TRUE(wait_until([&] { return run_dikto({"--settings"}).exit_code == 0; }));
        ASSERT_TRUE(
            wait_until([&] { return log_count("verb received: settings") > handled_before; }));
    }

    testing::TempHome home_;
    QProcess first_;
    QProcess relaunch_;
};

TEST_F(AppProcessTest, SecondLaunchFocusesTheFirstAndExitsZero) {
    start(first_);

    const auto second = run_dikto({});
    EXPECT_EQ(second.exit_code, 0);
    EXPECT_TRUE(wait_until([&] { return log_count("verb received: focus") == 1; }));
    EXPECT_EQ(first_.state(), QProcess::Running);
}

TEST_F(AppProcessTest, VerbsFromOtherProcessesReachTheInstance) {
    start(first_);

    for (const QString verb : {"toggle", "start", "stop"}) {
        const auto result = run_dikto({"--" + verb});
        EXPECT_EQ(result.exit_code, 0) << verb.toStdString();
        EXPECT_TRUE(wait_until([&] { return log_count("verb received: " + verb) == 1; }))
            << verb.toStdString();
    }
}

TEST_F(AppProcessTest, NextLaunchAfterACrashBecomesPrimary) {
    start(first_);
    ::kill(static_cast<pid_t>(first_.processId()), SIGKILL);
    ASSERT_TRUE(first_.waitForFinished(5000));

    start(relaunch_);
    EXPECT_EQ(relaunch_.state(), QProcess::Running);
    EXPECT_EQ(run_dikto({"--toggle"}).exit_code, 0);
    EXPECT_TRUE(wait_until([&] { return log_count("verb received: toggle") == 1; }));
}

TEST_F(AppProcessTest, QuitsCleanlyOnTerminate) {
    start(first_);
    first_.terminate();
    ASSERT_TRUE(first_.waitForFinished(5000));
    EXPECT_EQ(run_dikto({"--toggle"}).exit_code, 1) << "the socket is released on quit";
}

TEST_F(AppProcessTest, VerbsTakeTheSessionBusWhenTheServiceIsThere) {
    testing::SessionBus bus;
    ASSERT_TRUE(bus.running());
    QProcessEnvironment environment = testing::child_environment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    start(first_, environment);

    // With no model in a fresh home the dictation cannot start: the command says why and fails.
    const auto toggle = run_dikto({"--toggle"}, std::chrono::seconds(20), environment);
    EXPECT_EQ(toggle.exit_code, 1);
    EXPECT_EQ(toggle.standard_error,
              "dikto: No speech model installed\nDownload a model on the Models page, or run the "
              "setup guide from there.\n");
    QProcess gdbus;
    gdbus.setProcessEnvironment(environment);
    gdbus.start(QStringLiteral("gdbus"),
                {"call", "--session", "--dest", "se.brightquill.dikto", "--object-path",
                 "/se/brightquill/dikto", "--method", "org.freedesktop.DBus.Properties.Get",
                 "se.brightquill.dikto", "State"});
    ASSERT_TRUE(gdbus.waitForFinished(10000));
    // The dictation service took the toggle and, with no model in a fresh home, refused it.
    EXPECT_EQ(QString::fromUtf8(gdbus.readAllStandardOutput()).trimmed(), "(<'error'>,)");
    EXPECT_EQ(log_count("verb received: toggle"), 0) << "the socket was not needed";
    // Stopping is never refused, even in the error state.
    EXPECT_EQ(run_dikto({"--stop"}, std::chrono::seconds(20), environment).exit_code, 0);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(testing::dikto_executable(), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
}

// Without a socket of its own, Dikto cannot keep to one instance: it says why and fails.
TEST_F(AppProcessTest, AnUnusableSocketFolderEndsTheStartWithItsReason) {
    QTemporaryDir temporary;
    const QString shared = temporary.filePath(QStringLiteral("dikto-runtime-%1").arg(::geteuid()));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString long_runtime = temporary.filePath(QString(120, QLatin1Char('r')));
    ASSERT_TRUE(QDir().mkpath(long_runtime));
    ASSERT_EQ(::chmod(QFile::encodeName(long_runtime).constData(), 0700), 0);
    struct Case {
        QString runtime_dir;
        QString reason;
    };
    const Case cases[] = {
        {QString(), "refusing the socket folder " + shared + ": it is open to other users"},
        {long_runtime, "cannot listen on " + long_runtime},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        QProcessEnvironment environment = testing::child_environment();
        environment.insert(QStringLiteral("TMPDIR"), temporary.path());
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (!c.runtime_dir.isEmpty()) {
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), c.runtime_dir);
        }
        const auto result = run_dikto({}, std::chrono::seconds(20), environment);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_TRUE(result.standard_error.contains("Dikto cannot start: " + c.reason))
            << result.standard_error.toStdString();
    }
}

TEST_F(AppProcessTest, MissingWindowEndsTheStartWithStatusOne) {
    QTemporaryDir install;
    const QString copy = install.filePath(QStringLiteral("bin/dikto"));
    ASSERT_TRUE(QDir().mkpath(install.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QFile::copy(testing::dikto_executable(), copy));

    QProcess process;
    process.setProcessEnvironment(testing::child_environment());
    process.start(copy, {});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("ERROR dikto: startup failed: failed to load ")));
    EXPECT_EQ(run_dikto({"--toggle"}).exit_code, 1) << "a failed start leaves no instance behind";
}

}  // namespace
}  // namespace dikto
