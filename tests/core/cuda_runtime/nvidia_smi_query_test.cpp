// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/nvidia_smi_query.h"

#include "tests/support/app_process.h"
#include "tests/support/fake_commands.h"
#include "tests/support/scoped_env.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace dikto {
namespace {

using namespace std::chrono_literals;

constexpr auto SHORT_LIMIT = 300ms;
const QString QUERY = QStringLiteral(
    "[ \"$*\" = \"--query-gpu=name,driver_version --format=csv,noheader\" ] || exit 9\n");

// Running, as opposed to gone or a zombie waiting for init to collect it.
bool is_running(qint64 pid) {
    const QString stat = testing::read_text_file(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype state = stat.lastIndexOf(QLatin1Char(')')) + 2;
    return !stat.isEmpty() && state < stat.size() && stat[state] != QLatin1Char('Z');
}

struct QueryCase {
    const char *label;
    std::optional<QString> script;  // absent: nvidia-smi is not on the path
    NvidiaSmiReport expected;
};

NvidiaSmiReport report(bool found, QStringList names, std::optional<QString> driver,
                       QString detail) {
    NvidiaSmiReport result;
    result.found = found;
    result.gpu_names = std::move(names);
    result.driver_version = std::move(driver);
    result.detail = std::move(detail);
    return result;
}

TEST(NvidiaSmiQueryTest, ReadsNamesAndTheFirstDriverOrSaysWhyNot) {
    const QueryCase cases[] = {
        {"not installed", std::nullopt,
         report(false, {}, std::nullopt, "nvidia-smi is not installed or not on PATH")},
        {"one GPU", QUERY + "echo 'NVIDIA GeForce RTX 4090, 550.54.14'",
         report(true, {"NVIDIA GeForce RTX 4090"}, "550.54.14", "")},
        {"two GPUs with the same driver",
         QUERY + "printf ' NVIDIA A100 , 535.1 \\n\\nNVIDIA T4,535.1\\n'",
         report(true, {"NVIDIA A100", "NVIDIA T4"}, "535.1", "")},
        {"a line without a comma or with an empty side",
         QUERY + "printf 'Quadro\\n, 470.2\\nTesla,\\n'",
         report(true, {"Quadro", "Tesla"}, "470.2", "")},
        {"prints nothing", QUERY, report(true, {}, std::nullopt, "")},
        {"fails with a message on standard error",
         "echo partial; echo '  NVIDIA-SMI has failed: no driver  ' >&2; exit 1",
         report(true, {}, std::nullopt, "NVIDIA-SMI has failed: no driver")},
        {"fails with a message on standard output only", "echo ' No devices were found '; exit 6",
         report(true, {}, std::nullopt, "No devices were found")},
        {"fails silently", "exit 1", report(true, {}, std::nullopt, "nvidia-smi failed")},
        {"hangs after printing a GPU", "echo 'Hung GPU, 1.0'\n/bin/sleep 30",
         report(true, {}, std::nullopt, "nvidia-smi could not run: timed out after 300 ms")},
    };
    for (const QueryCase &test : cases) {
        SCOPED_TRACE(test.label);
        testing::FakeCommands commands;
        if (test.script) {
            commands.add(QStringLiteral("nvidia-smi"), *test.script);
        }
        testing::ScopedEnv env;
        env.set("PATH", commands.path().toUtf8());
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(query_nvidia_smi(SHORT_LIMIT), test.expected);
        EXPECT_LT(timer.elapsed(), SHORT_LIMIT.count() + 1500);
    }
}

TEST(NvidiaSmiQueryTest, AHungCommandIsKilledWithTheProcessesItStarted) {
    testing::FakeCommands commands;
    const QString pid_file = commands.path() + QStringLiteral("/helper.pid");
    commands.add(QStringLiteral("nvidia-smi"),
                 QStringLiteral("/bin/sleep 30 &\necho $! > '%1'\nwait").arg(pid_file));
    testing::ScopedEnv env;
    env.set("PATH", commands.path().toUtf8());
    EXPECT_TRUE(query_nvidia_smi(SHORT_LIMIT).detail.contains(QStringLiteral("timed out")));

    const qint64 helper = testing::read_text_file(pid_file).trimmed().toLongLong();
    ASSERT_GT(helper, 0);
    EXPECT_TRUE(testing::wait_until([helper] { return !is_running(helper); }, 1s));
}

TEST(NvidiaSmiQueryTest, AProgramThatCannotStartIsReportedAsNotRunning) {
    testing::FakeCommands commands;
    commands.add(QStringLiteral("nvidia-smi"), QString());
    // Executable but with an interpreter that does not exist.
    QFile script(commands.path() + QStringLiteral("/nvidia-smi"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/nonexistent/interpreter\n");
    script.close();
    testing::ScopedEnv env;
    env.set("PATH", commands.path().toUtf8());
    const NvidiaSmiReport result = query_nvidia_smi(SHORT_LIMIT);
    EXPECT_TRUE(result.found);
    EXPECT_TRUE(result.gpu_names.isEmpty());
    EXPECT_TRUE(result.detail.startsWith(QStringLiteral("nvidia-smi could not run: ")))
        << result.detail.toStdString();
}

}  // namespace
}  // namespace dikto
