// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/nvidia_setup_command.h"
#include "core/cuda_runtime/probe_cuda_runtime.h"
#include "core/paths/share_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include "tests/support/python_runtime.h"

#include <gtest/gtest.h>

namespace dikto {
namespace {

using namespace std::chrono_literals;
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
         "Set up Dikto's optional faster-whisper runtime"},
        {"driver but no CTranslate2", [](CudaRuntimeFacts &f) { f.ctranslate2_installed = false; },
         "cuda-extra-missing", "Set up Dikto's optional faster-whisper runtime"},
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
              R"(paths, then run 'dikto-cuda-probe'.","architecture":"x86_64",)"
              R"("ctranslate2_installed":true,"cuda_device_count":null,)"
              R"("detail":"CTranslate2 import failed: x","driver_version":null,)"
              R"("faster_whisper_installed":true,"gpu_names":["Gr\u00f6\u00dfe \"GPU\""],)"
              R"("nvidia_smi_found":true,"state":"cuda-unavailable",)"
              R"("supported_compute_types":[],"system":"Linux"})");
}

// A faster-whisper runtime whose interpreter is the system's python3 and whose CTranslate2 is a
// stand-in module with the given body, so the application's own probe program runs for real.
class FakeRuntime {
public:
    explicit FakeRuntime(const QByteArray &ctranslate2_module)
        : packages_(testing::make_python_runtime(dir_.path())) {
        write(packages_ + QStringLiteral("/ctranslate2/__init__.py"), ctranslate2_module);
        write(packages_ + QStringLiteral("/faster_whisper/__init__.py"), "");
    }
    QString path() const { return dir_.path(); }
    QString packages() const { return packages_; }

private:
    static void write(const QString &path, const QByteArray &contents) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner);
    }
    QTemporaryDir dir_;
    QString packages_;
};

// The command the Models page copies is the set-up helper of this very installation, which puts
// the runtime where the engine looks for it.
TEST(CudaRuntimeTest, TheSetupCommandRunsTheHelperBesideTheApplication) {
    const QString helper = QCoreApplication::applicationDirPath() + "/dikto-gpu-setup";
    const QString command = faster_whisper_setup_command();
    EXPECT_THAT(command.toStdString(),
                ::testing::AnyOf("sudo " + shell_quoted(helper).toStdString() + " install",
                                 shell_quoted(helper).toStdString() + " install"));
    EXPECT_TRUE(QFileInfo(helper).isExecutable()) << helper.toStdString();

    const std::vector<std::string> candidates =
        paths::private_library_candidates(FASTER_WHISPER_RUNTIME.toStdString());
    EXPECT_EQ(faster_whisper_runtime_target(),
              QDir::cleanPath(QString::fromStdString(candidates.back())));
}

TEST(CudaRuntimeTest, CtranslateTwoIsAskedInsideTheRuntime) {
    const FakeRuntime runtime(
        "def get_cuda_device_count():\n"
        "    return 2\n"
        "def get_supported_compute_types(device):\n"
        "    assert device == 'cuda'\n"
        "    return {'int8_float16', 'float32', 'float16'}\n");
    const FasterWhisperRuntime found = faster_whisper_runtime_in(runtime.path());
    EXPECT_TRUE(found.faster_whisper_installed);
    EXPECT_TRUE(found.ctranslate2_installed);
    const Ctranslate2CudaReport report = ask_ctranslate2_about_cuda(found.interpreter, 20s);
    EXPECT_EQ(report, (Ctranslate2CudaReport{2, {"float16", "float32", "int8_float16"}, {}}));

    const CudaRuntimeStatus status = probe_cuda_runtime(5s, found);
    EXPECT_TRUE(status.faster_whisper_installed);
    EXPECT_EQ(status.cuda_device_count, 2);
    EXPECT_EQ(status.supported_compute_types, QStringList({"float16", "float32", "int8_float16"}));
}

// The nvidia-cublas-cu12 wheel puts libcublas.so.12 into site-packages/nvidia/cublas/lib, where
// the loader does not look; CTranslate2 asks for it by name only.
TEST(CudaRuntimeTest, TheRuntimesOwnCudaLibrariesAreFoundByName) {
    const FakeRuntime runtime(
        "import ctypes\n"
        "ctypes.CDLL('libcublas.so.12').dikto_fake_cublas_version\n"
        "def get_cuda_device_count():\n"
        "    return 1\n"
        "def get_supported_compute_types(device):\n"
        "    return {'float16'}\n");
    const QString interpreter = faster_whisper_runtime_in(runtime.path()).interpreter;
    const Ctranslate2CudaReport without = ask_ctranslate2_about_cuda(interpreter, 20s);
    EXPECT_THAT(without.detail.toStdString(), ::testing::HasSubstr("libcublas.so.12"));

    const QString lib = runtime.packages() + QStringLiteral("/nvidia/cublas/lib");
    ASSERT_TRUE(QDir().mkpath(lib));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("DIKTO_FAKE_CUBLAS"), lib + "/libcublas.so.12"));
    const Ctranslate2CudaReport with = ask_ctranslate2_about_cuda(interpreter, 20s);
    EXPECT_EQ(with, (Ctranslate2CudaReport{1, {"float16"}, {}})) << with.detail.toStdString();
}

TEST(CudaRuntimeTest, FailuresOfTheQuestionBecomeDetails) {
    const struct {
        const char *label;
        QByteArray module;
        const char *detail;
    } cases[] = {
        {"import fails", "raise ImportError('libcublas.so.12: cannot open shared object file')\n",
         "CTranslate2 import failed: ImportError: libcublas.so.12: cannot open shared object file"},
        {"CUDA question fails",
         "def get_cuda_device_count():\n    raise RuntimeError('CUDA driver version is "
         "insufficient')\n",
         "CTranslate2 CUDA probe failed: RuntimeError: CUDA driver version is insufficient"},
        {"interpreter prints garbage", "print('{not json')\nimport sys\nsys.exit(0)\n",
         "CTranslate2 import failed: "},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.label);
        const FakeRuntime runtime(test.module);
        const Ctranslate2CudaReport report =
            ask_ctranslate2_about_cuda(faster_whisper_runtime_in(runtime.path()).interpreter, 20s);
        EXPECT_EQ(report.device_count, std::nullopt);
        EXPECT_TRUE(report.compute_types.isEmpty());
        EXPECT_THAT(report.detail.toStdString(), StartsWith(test.detail));
    }
    const Ctranslate2CudaReport missing =
        ask_ctranslate2_about_cuda(QStringLiteral("/nonexistent/bin/python"), 5s);
    EXPECT_THAT(missing.detail.toStdString(), StartsWith("CTranslate2 import failed: "));
    EXPECT_FALSE(faster_whisper_runtime_in(QStringLiteral("/nonexistent")).ctranslate2_installed);
}

}  // namespace
}  // namespace dikto
