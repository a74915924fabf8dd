// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/probe_cuda_runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace dikto {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A Linux machine on which everything is in place.
CudaRuntimeFacts ready_machine() {
    CudaRuntimeFacts facts;
    facts.system = QStringLiteral("Linux");
    facts.architecture = QStringLiteral("x86_64");
    facts.nvidia_smi.found = true;
    facts.nvidia_smi.gpu_names = {QStringLiteral("NVIDIA GeForce RTX 3060")};
    facts.nvidia_smi.driver_version = QStringLiteral("550.54.14");
    facts.faster_whisper_installed = true;
    facts.ctranslate2_installed = true;
    facts.ctranslate2.device_count = 1;
    facts.ctranslate2.compute_types = {QStringLiteral("int8_float16"), QStringLiteral("float32"),
                                       QStringLiteral("float16")};
    return facts;
}

struct StateCase {
    const char *label;
    void (*change)(CudaRuntimeFacts &);
    const char *state;
    const char *action_start;
};

TEST(CudaRuntimeTest, TheFirstMatchingConditionGivesStateAndAction) {
    const StateCase cases[] = {
        {"everything in place", [](CudaRuntimeFacts &) {}, "ready",
         "CUDA acceleration is ready for faster-whisper."},
        {"macOS, whatever else holds", [](CudaRuntimeFacts &f) { f.system = "Darwin"; },
         "unsupported-platform", "NVIDIA CUDA acceleration is currently available through"},
        {"Windows without nvidia-smi",
         [](CudaRuntimeFacts &f) {
             f.system = "Windows";
             f.nvidia_smi = {};
         },
         "unsupported-platform", "NVIDIA CUDA"},
        {"no nvidia-smi", [](CudaRuntimeFacts &f) { f.nvidia_smi.found = false; },
         "driver-unavailable", "Install and configure a supported NVIDIA driver"},
        {"nvidia-smi lists no GPU", [](CudaRuntimeFacts &f) { f.nvidia_smi.gpu_names.clear(); },
         "driver-unavailable", "Install and configure"},
        {"driver but no faster-whisper runtime",
         [](CudaRuntimeFacts &f) { f.faster_whisper_installed = false; }, "cuda-extra-missing",
         "Run 'dikto-gpu-setup install'"},
        {"driver but no CTranslate2", [](CudaRuntimeFacts &f) { f.ctranslate2_installed = false; },
         "cuda-extra-missing", "Run 'dikto-gpu-setup install'"},
        {"CTranslate2 not asked or failed",
         [](CudaRuntimeFacts &f) { f.ctranslate2.device_count.reset(); }, "cuda-unavailable",
         "CTranslate2 cannot use CUDA."},
        {"no CUDA device", [](CudaRuntimeFacts &f) { f.ctranslate2.device_count = 0; },
         "cuda-unavailable", "CTranslate2 cannot use CUDA."},
        {"no compute types", [](CudaRuntimeFacts &f) { f.ctranslate2.compute_types.clear(); },
         "cuda-unavailable", "CTranslate2 cannot use CUDA."},
    };
    for (const StateCase &test : cases) {
        SCOPED_TRACE(test.label);
        CudaRuntimeFacts facts = ready_machine();
        test.change(facts);
        const CudaRuntimeStatus status = judge_cuda_runtime(facts);
        EXPECT_EQ(status.state, test.state);
        EXPECT_THAT(status.action.toStdString(), StartsWith(test.action_start));
        EXPECT_EQ(status.cuda_ready(), status.state == "ready");
    }
}

TEST(CudaRuntimeTest, CopiesTheFactsSortsTypesAndJoinsTheDetails) {
    CudaRuntimeFacts facts = ready_machine();
    CudaRuntimeStatus status = judge_cuda_runtime(facts);
    EXPECT_EQ(status.supported_compute_types, QStringList({"float16", "float32", "int8_float16"}));
    EXPECT_EQ(status.gpu_names, facts.nvidia_smi.gpu_names);
    EXPECT_EQ(status.driver_version, QStringLiteral("550.54.14"));
    EXPECT_EQ(status.cuda_device_count, 1);
    EXPECT_EQ(status.detail, QString());

    facts.nvidia_smi.detail = QStringLiteral("nvidia-smi failed");
    facts.ctranslate2 = {};
    facts.ctranslate2.detail = QStringLiteral("CTranslate2 CUDA probe failed: no CUDA driver");
    status = judge_cuda_runtime(facts);
    EXPECT_EQ(status.detail,
              QStringLiteral("nvidia-smi failed; CTranslate2 CUDA probe failed: no CUDA driver"));
    EXPECT_EQ(status.cuda_device_count, std::nullopt);
}

TEST(CudaRuntimeTest, JsonIsOneLineWithSortedKeysNullsAndEscapedNonAscii) {
    CudaRuntimeFacts facts = ready_machine();
    facts.nvidia_smi.gpu_names = {QStringLiteral("Größe \"GPU\"")};
    facts.nvidia_smi.driver_version.reset();
    facts.ctranslate2 = {};
    facts.ctranslate2.detail = QStringLiteral("CTranslate2 import failed: x");
    const std::string json = to_json_line(judge_cuda_runtime(facts));
    EXPECT_EQ(json,
              R"({"action":"CTranslate2 cannot use CUDA. Check the NVIDIA driver and CUDA library )"
              R"(paths, then run 'dikto-gpu-setup status'.","architecture":"x86_64",)"
              R"("ctranslate2_installed":true,"cuda_device_count":null,)"
              R"("detail":"CTranslate2 import failed: x","driver_version":null,)"
              R"("faster_whisper_installed":true,"gpu_names":["Gr\u00f6\u00dfe \"GPU\""],)"
              R"("nvidia_smi_found":true,"state":"cuda-unavailable",)"
              R"("supported_compute_types":[],"system":"Linux"})");
}

TEST(CudaRuntimeTest, ALibraryThatIsNotCtranslate2IsAnImportFailure) {
    const struct {
        const char *label;
        QString path;
        const char *reason;
    } cases[] = {
        {"no such file", QStringLiteral("/nonexistent/libctranslate2.so.4"), "/nonexistent"},
        {"another library", QStringLiteral("libz.so.1"), "get_device_count"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.label);
        const Ctranslate2CudaReport report = ask_ctranslate2_about_cuda(test.path);
        EXPECT_EQ(report.device_count, std::nullopt);
        EXPECT_TRUE(report.compute_types.isEmpty());
        EXPECT_THAT(report.detail.toStdString(), StartsWith("CTranslate2 import failed: "));
        EXPECT_THAT(report.detail.toStdString(), HasSubstr(test.reason));
    }
}

}  // namespace
}  // namespace dikto
