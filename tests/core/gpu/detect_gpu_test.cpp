// SPDX-License-Identifier: MIT
#include "core/gpu/detect_gpu.h"

#include "tests/support/fake_commands.h"
#include "tests/support/scoped_env.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <optional>

namespace dikto {
namespace {

using namespace std::chrono_literals;

constexpr auto SHORT_LIMIT = 300ms;
// The fake nvidia-smi answers only the name query, as the real one would be asked.
const QString NAME_QUERY =
    QStringLiteral("[ \"$*\" = \"--query-gpu=name --format=csv,noheader\" ] || exit 9\n");
const QString HANGS = QStringLiteral("echo 'Hung GPU'\n/bin/sleep 30");

struct DetectionCase {
    const char *label;
    std::optional<QString> nvidia_smi;  // script body; absent: not on the path
    std::optional<QString> vulkaninfo;
    QString kind;
    QString detail;
};

TEST(DetectGpuTest, NvidiaThenVulkanThenCpu) {
    const QString vulkan_ok = QStringLiteral("[ \"$1\" = --summary ] || exit 9\necho 'GPU0'");
    const QString cpu_detail = QStringLiteral("no GPU acceleration detected — using CPU");
    const QString vulkan_detail = QStringLiteral("Vulkan-capable GPU detected");
    const DetectionCase cases[] = {
        {"one NVIDIA GPU", NAME_QUERY + "echo '  NVIDIA GeForce RTX 3060  '", vulkan_ok, "cuda",
         "NVIDIA GeForce RTX 3060"},
        {"two NVIDIA GPUs: the first", NAME_QUERY + "printf 'NVIDIA A100\\nNVIDIA T4\\n'",
         std::nullopt, "cuda", "NVIDIA A100"},
        {"a name that looks like shell is only text",
         NAME_QUERY + "echo '$(touch /tmp/dikto-pwned); `id`'", std::nullopt, "cuda",
         "$(touch /tmp/dikto-pwned); `id`"},
        {"nvidia-smi prints nothing", NAME_QUERY, vulkan_ok, "vulkan", vulkan_detail},
        {"nvidia-smi fails", "echo 'NVIDIA-SMI has failed' >&2; exit 1", vulkan_ok, "vulkan",
         vulkan_detail},
        {"nvidia-smi hangs", HANGS, vulkan_ok, "vulkan", vulkan_detail},
        {"nvidia-smi fails, no vulkaninfo", "exit 1", std::nullopt, "none", cpu_detail},
        {"vulkaninfo fails", std::nullopt, "exit 1", "none", cpu_detail},
        {"vulkaninfo hangs", std::nullopt, HANGS, "none", cpu_detail},
        {"neither command", std::nullopt, std::nullopt, "none", cpu_detail},
    };
    for (const DetectionCase &test : cases) {
        SCOPED_TRACE(test.label);
        testing::FakeCommands commands;
        if (test.nvidia_smi) {
            commands.add(QStringLiteral("nvidia-smi"), *test.nvidia_smi);
        }
        if (test.vulkaninfo) {
            commands.add(QStringLiteral("vulkaninfo"), *test.vulkaninfo);
        }
        testing::ScopedEnv env;
        env.set("PATH", commands.path().toUtf8());
        QElapsedTimer timer;
        timer.start();
        const GpuStatus status = probe_gpu(SHORT_LIMIT);
        // A hung command is killed at its limit: at most two of them.
        EXPECT_LT(timer.elapsed(), 2 * SHORT_LIMIT.count() + 1500);
        EXPECT_EQ(status.kind, test.kind);
        EXPECT_EQ(status.detail, test.detail);
        if (test.kind == QLatin1String("cuda")) {
            EXPECT_TRUE(status.fix_hint.isEmpty());
        } else {
            EXPECT_TRUE(status.fix_hint.contains(QStringLiteral("GGML_VULKAN=1")));
        }
    }
}

TEST(DetectGpuTest, TheCpuHintAddressesNvidiaThenAmdAndIntel) {
    testing::FakeCommands commands;
    testing::ScopedEnv env;
    env.set("PATH", commands.path().toUtf8());
    const QString hint = probe_gpu(SHORT_LIMIT).fix_hint;
    EXPECT_TRUE(hint.startsWith(QStringLiteral("NVIDIA: install drivers + ")))
        << hint.toStdString();
    EXPECT_GT(hint.indexOf(QStringLiteral("AMD/Intel: ")), 0);
}

TEST(DetectGpuTest, TheFirstAnswerIsKeptForTheLifeOfTheProcess) {
    testing::FakeCommands commands;
    commands.add(QStringLiteral("nvidia-smi"), NAME_QUERY + "echo 'NVIDIA L4'");
    testing::ScopedEnv env;
    env.set("PATH", commands.path().toUtf8());
    const GpuStatus first = detect_gpu();
    EXPECT_EQ(first.kind, QStringLiteral("cuda"));

    env.set("PATH", QByteArray("/nonexistent"));
    EXPECT_EQ(detect_gpu(), first);
}

}  // namespace
}  // namespace dikto
