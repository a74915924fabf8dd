// SPDX-License-Identifier: MIT
// The dikto-cuda-probe executable as the NVIDIA set-up helper runs it.
#include "tests/support/app_process.h"
#include "tests/support/fake_commands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace dikto {
namespace {

using namespace std::chrono_literals;

const QString TWO_GPUS = QStringLiteral(
    "[ \"$*\" = \"--query-gpu=name,driver_version --format=csv,noheader\" ] || exit 9\n"
    "printf 'NVIDIA A100, 535.1\\nNVIDIA T4, 535.1\\n'");

testing::CommandResult run_probe(const QStringList &arguments, const QString &path) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), path);
    return testing::run_program(qEnvironmentVariable("DIKTO_CUDA_PROBE"), arguments, 20s,
                                environment);
}

QJsonObject parsed(const QString &output) {
    EXPECT_TRUE(output.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(output.count(QLatin1Char('\n')), 1) << output.toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << output.toStdString();
    return document.object();
}

TEST(CudaProbeToolTest, PrintsTheStatusAndExitsByTheOptions) {
    testing::FakeCommands commands;
    commands.add(QStringLiteral("nvidia-smi"), TWO_GPUS);
    // This build has no CUDA runtime beside the tool, so the machine is not ready.
    const struct {
        QStringList arguments;
        int exit_code;
    } cases[] = {
        {{}, 0},
        {{"--json"}, 0},
        {{"--require-cuda"}, 1},
        {{"--json", "--require-cuda"}, 1},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.arguments.join(' ').toStdString());
        const testing::CommandResult result = run_probe(test.arguments, commands.path());
        EXPECT_EQ(result.exit_code, test.exit_code) << result.standard_error.toStdString();
        const QJsonObject status = parsed(result.standard_output);
        EXPECT_EQ(
            status.keys(),
            QStringList({"action", "architecture", "ctranslate2_installed", "cuda_device_count",
                         "detail", "driver_version", "faster_whisper_installed", "gpu_names",
                         "nvidia_smi_found", "state", "supported_compute_types", "system"}));
        EXPECT_EQ(status["gpu_names"].toVariant().toStringList(),
                  QStringList({"NVIDIA A100", "NVIDIA T4"}));
        EXPECT_EQ(status["driver_version"].toString(), QStringLiteral("535.1"));
        EXPECT_EQ(status["state"].toString(), QStringLiteral("cuda-extra-missing"));
        EXPECT_TRUE(status["cuda_device_count"].isNull());
        // Keys in alphabetical order in the text itself.
        EXPECT_TRUE(result.standard_output.startsWith(QStringLiteral("{\"action\":")));
    }
}

TEST(CudaProbeToolTest, AnyOtherArgumentPrintsUsageAndNoJson) {
    testing::FakeCommands commands;
    for (const QStringList &arguments :
         {QStringList{"--verbose"}, QStringList{"--json", "status"}, QStringList{"-j"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const testing::CommandResult result = run_probe(arguments, commands.path());
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.standard_output, QString());
        EXPECT_TRUE(result.standard_error.contains(QStringLiteral("--json")));
        EXPECT_TRUE(result.standard_error.contains(QStringLiteral("--require-cuda")));
    }
}

TEST(CudaProbeToolTest, AHungNvidiaSmiIsKilledAndReported) {
    testing::FakeCommands commands;
    commands.add(QStringLiteral("nvidia-smi"),
                 QStringLiteral("echo 'Hung GPU, 1.0'\n/bin/sleep 60"));
    const testing::CommandResult result = run_probe({"--require-cuda"}, commands.path());
    EXPECT_EQ(result.exit_code, 1);
    const QJsonObject status = parsed(result.standard_output);
    EXPECT_TRUE(status["nvidia_smi_found"].toBool());
    EXPECT_TRUE(status["gpu_names"].toArray().isEmpty());
    EXPECT_EQ(status["detail"].toString(),
              QStringLiteral("nvidia-smi could not run: timed out after 5000 ms"));
    EXPECT_EQ(status["state"].toString(), QStringLiteral("driver-unavailable"));
}

TEST(CudaProbeToolTest, WithoutNvidiaSmiTheDriverIsUnavailable) {
    testing::FakeCommands commands;
    const QJsonObject status = parsed(run_probe({}, commands.path()).standard_output);
    EXPECT_FALSE(status["nvidia_smi_found"].toBool());
    EXPECT_EQ(status["detail"].toString(),
              QStringLiteral("nvidia-smi is not installed or not on PATH"));
    EXPECT_EQ(status["state"].toString(), QStringLiteral("driver-unavailable"));
}

}  // namespace
}  // namespace dikto
