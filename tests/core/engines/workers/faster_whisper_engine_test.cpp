// SPDX-License-Identifier: MIT
// The faster-whisper worker program that ships with the application, kept loaded by the engine
// and run by the system's python3 with small stand-ins for faster-whisper and numpy.
#include "core/engines/workers/faster_whisper_engine.h"

#include "core/engines/engine_errors.h"
#include "tests/core/engines/workers/worker_test_support.h"
#include "tests/support/python_runtime.h"
#include "tests/support/scoped_env.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace dikto::engines {
namespace {

using namespace std::chrono_literals;

// The stand-in's behaviour is chosen by the audio length in samples: 1 fails the audio, 2 kills
// the worker, 3 hangs, 4 prints a line that is not JSON; anything else gives two segments that
// tell what the worker asked for.
const QByteArray STAND_IN_FASTER_WHISPER = R"(import os, sys, time
from collections import namedtuple
Segment = namedtuple("Segment", "start end text")
Info = namedtuple("Info", "language")
class WhisperModel:
    def __init__(self, model_dir, device, compute_type, cpu_threads=0):
        if device == "cuda" and os.path.exists(os.path.join(model_dir, "cuda-fails")):
            raise RuntimeError("CUDA failed with error out of memory")
        if os.path.exists(os.path.join(model_dir, "broken")):
            raise RuntimeError("Unable to open file 'model.bin'")
        self.options = f"{device}/{compute_type}/{cpu_threads}"
    def transcribe(self, samples, language, beam_size):
        count = len(samples)
        if count == 1:
            raise ValueError("bad audio")
        if count == 2:
            os._exit(3)
        if count == 3:
            time.sleep(1000)
        if count == 4:
            print("<html>oops</html>", flush=True)
        def segments():
            yield Segment(0.0, 1.2345, f" {count} samples, first {samples[0]} ")
            yield Segment(1.2345, 2.9999, f"{self.options} {language} beam {beam_size} ✓")
        return segments(), Info(language or "sv")
)";

const QByteArray STAND_IN_NUMPY = R"(import array
float32 = "float32"
def fromfile(path, dtype):
    assert dtype == "float32"
    values = array.array("f")
    with open(path, "rb") as source:
        values.frombytes(source.read())
    return list(values)
)";

CudaRuntimeStatus status_with(const QString &state, QStringList types) {
    CudaRuntimeStatus status;
    status.state = state;
    status.supported_compute_types = std::move(types);
    return status;
}

TEST(FasterWhisperDeviceTest, DeviceAndComputeTypeFollowTheSettingAndTheProbe) {
    const struct {
        const char *device;
        CudaRuntimeStatus probed;
        DeviceChoice expected;
        int probes;
    } cases[] = {
        {"auto", status_with("cuda-extra-missing", {}), {"cpu", "auto"}, 1},
        {"auto", status_with("ready", {"float32", "int8_float16"}), {"cuda", "int8_float16"}, 1},
        {"cuda", status_with("ready", {"float16", "float32"}), {"cuda", "float16"}, 1},
        {"cuda", status_with("cuda-unavailable", {}), {"cuda", "auto"}, 1},
        {"cpu", status_with("ready", {"float16"}), {"cpu", "auto"}, 0},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.device);
        int probes = 0;
        const auto probe = [&] {
            ++probes;
            return test.probed;
        };
        EXPECT_EQ(choose_device(QString::fromLatin1(test.device), probe), test.expected);
        EXPECT_EQ(probes, test.probes);
    }
}

class FasterWhisperEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            GTEST_SKIP() << "python3 is not installed";
        }
        env_.set("TMPDIR", QFile::encodeName(tmp_.path()));
        packages_ = testing::make_python_runtime(runtime_.path());
        ASSERT_FALSE(packages_.isEmpty()) << "python3 -m venv failed";
        testing::write_executable(packages_ + QStringLiteral("/faster_whisper/__init__.py"),
                                  STAND_IN_FASTER_WHISPER);
        testing::write_executable(packages_ + QStringLiteral("/numpy/__init__.py"), STAND_IN_NUMPY);
        testing::write_executable(model_.filePath(QStringLiteral("model.bin")), "weights");
    }

    FasterWhisperEngine engine(const QString &device, int threads = 0,
                               FasterWhisperLimits limits = FASTER_WHISPER_LIMITS) {
        return FasterWhisperEngine(
            model_.path(), threads, device, faster_whisper_runtime_in(runtime_.path()),
            [] { return status_with("ready", {"float16"}); }, limits);
    }

    QStringList leftover_audio() const {
        return QDir(tmp_.path())
            .entryList({QStringLiteral("dikto-*")}, QDir::AllEntries | QDir::Hidden);
    }

    QTemporaryDir runtime_;
    QString packages_;  // the runtime's site-packages
    QTemporaryDir model_;
    QTemporaryDir tmp_;
    testing::ScopedEnv env_;
};

TEST_F(FasterWhisperEngineTest, MissingModelOrRuntimeFailsToLoadWithAHint) {
    FasterWhisperEngine without_runtime(model_.path(), 0, QStringLiteral("cpu"),
                                        faster_whisper_runtime_in(QStringLiteral("/nonexistent")));
    try {
        without_runtime.load();
        FAIL() << "loaded";
    } catch (const EngineUnavailable &error) {
        EXPECT_TRUE(error.message().startsWith("faster-whisper is not installed: "));
        EXPECT_TRUE(error.hint().contains("dikto-gpu-setup install")) << error.hint().toStdString();
    }
    QFile::remove(model_.filePath(QStringLiteral("model.bin")));
    auto without_model = engine(QStringLiteral("cpu"));
    try {
        without_model.load();
        FAIL() << "loaded";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(), "CT2 model directory incomplete: " + model_.path());
        EXPECT_EQ(error.hint(), "Download the model from the Models page first.");
    }
    EXPECT_FALSE(without_model.is_loaded());
    EXPECT_THROW(without_model.transcribe(std::vector<float>(10)), EngineNotLoaded);
}

TEST_F(FasterWhisperEngineTest, StaysLoadedAndStreamsSegmentsAsTheyAreDecoded) {
    auto fw = engine(QStringLiteral("cpu"), 3);
    fw.load();
    EXPECT_EQ(fw.loaded_on(), (DeviceChoice{"cpu", "auto"}));
    const qint64 pid = fw.worker_pid();

    std::vector<Segment> streamed;
    const std::vector<float> audio(16'000, 0.5F);
    const TranscribeResult detected =
        fw.transcribe(audio, QStringLiteral("auto"),
                      [&](const Segment &segment) { streamed.push_back(segment); });
    const std::vector<Segment> expected{
        {QStringLiteral("16000 samples, first 0.5"), 0, 1234},
        {QStringLiteral("cpu/auto/3 None beam 5 ✓"), 1234, 2999},
    };
    EXPECT_EQ(detected.segments, expected);
    EXPECT_EQ(streamed, expected);
    EXPECT_EQ(detected.language, QStringLiteral("sv"));

    const TranscribeResult english = fw.transcribe(audio, QStringLiteral("en"));
    EXPECT_EQ(english.segments.at(1).text, "cpu/auto/3 en beam 5 ✓");
    EXPECT_EQ(english.language, QStringLiteral("en"));
    EXPECT_EQ(fw.worker_pid(), pid);
    EXPECT_TRUE(leftover_audio().isEmpty());

    fw.unload();
    EXPECT_FALSE(fw.is_loaded());
    EXPECT_FALSE(testing::process_alive(QString::number(pid)));
    EXPECT_TRUE(testing::child_processes().isEmpty());
}

// The kept-loaded worker, too, runs Python isolated in a private folder.
TEST_F(FasterWhisperEngineTest, ModulesPlantedInTheStartingFolderOrOnPythonPathAreNeverImported) {
    const testing::PlantedModules planted;
    FasterWhisperEngine fw = engine(QStringLiteral("cpu"));
    fw.load();
    EXPECT_FALSE(fw.transcribe(std::vector<float>(8, 0.F)).segments.empty());
    fw.unload();
    EXPECT_EQ(planted.ran(), QStringList{});
}

// The kept-loaded worker, too, ends a flood of error output instead of keeping it all.
TEST_F(FasterWhisperEngineTest, AnErrorOutputFloodFailsTheLoadInBoundedMemory) {
    testing::write_executable(packages_ + QStringLiteral("/faster_whisper/__init__.py"),
                              "import sys\n"
                              "while True:\n"
                              "    sys.stderr.write('UserWarning: slow path\\n' * 1000)\n");
    FasterWhisperEngine fw = engine(QStringLiteral("cpu"));
    const double peak_before = testing::status_memory_mib("VmHWM");
    try {
        fw.load();
        ADD_FAILURE() << "loaded";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(),
                  "faster-whisper wrote error messages without end and was stopped");
        EXPECT_TRUE(error.hint().startsWith(QStringLiteral("Its last message was: UserWarning")))
            << error.hint().toStdString();
    }
    EXPECT_LT(testing::status_memory_mib("VmHWM") - peak_before, 100.0);
    EXPECT_TRUE(testing::child_processes().isEmpty());
}

TEST_F(FasterWhisperEngineTest, ACudaModelThatFailsIsCreatedOnceMoreOnTheCpu) {
    testing::write_executable(model_.filePath(QStringLiteral("cuda-fails")), "");
    auto fw = engine(QStringLiteral("cuda"), 4);
    fw.load();
    EXPECT_EQ(fw.loaded_on(), (DeviceChoice{"cpu", "auto"}));
    EXPECT_EQ(fw.transcribe(std::vector<float>(8, 0.F)).segments.at(1).text,
              "cpu/auto/0 None beam 5 ✓");

    testing::write_executable(model_.filePath(QStringLiteral("broken")), "");
    auto broken = engine(QStringLiteral("cpu"));
    try {
        broken.load();
        FAIL() << "loaded";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(),
                  "faster-whisper failed to load: RuntimeError: Unable to open file 'model.bin'");
        EXPECT_EQ(error.hint(), "Re-download the model from the Models page.");
    }
    EXPECT_FALSE(broken.is_loaded());
}

TEST_F(FasterWhisperEngineTest, ABrokenWorkerIsReplacedAtTheNextLoadAndLeavesNoProcess) {
    const struct {
        const char *label;
        std::size_t samples;
        bool stays_loaded;
        QString message;
    } cases[] = {
        {"fails on the audio", 1, true, "faster-whisper failed: ValueError: bad audio"},
        {"dies", 2, false, "faster-whisper stopped unexpectedly"},
        {"hangs", 3, false, "faster-whisper timed out"},
        {"prints garbage", 4, false, "faster-whisper returned invalid output"},
    };
    auto fw = engine(QStringLiteral("cpu"), 0, {60s, 700ms, 1 << 20});
    for (const auto &test : cases) {
        SCOPED_TRACE(test.label);
        fw.load();
        try {
            fw.transcribe(std::vector<float>(test.samples, 0.F));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), test.message);
        }
        EXPECT_EQ(fw.is_loaded(), test.stays_loaded);
        EXPECT_TRUE(leftover_audio().isEmpty());
        EXPECT_EQ(testing::child_processes().size(), test.stays_loaded ? 1 : 0);
    }
}

TEST_F(FasterWhisperEngineTest, StopKillsAHungTranscription) {
    auto fw = engine(QStringLiteral("cpu"));
    fw.load();
    std::thread stopper([&] {
        std::this_thread::sleep_for(300ms);
        fw.interrupt();
    });
    EXPECT_THROW(fw.transcribe(std::vector<float>(3, 0.F)), std::runtime_error);
    stopper.join();
    EXPECT_FALSE(fw.is_loaded());
    EXPECT_TRUE(testing::child_processes().isEmpty());
    fw.load();
    EXPECT_TRUE(fw.is_loaded());
}

}  // namespace
}  // namespace dikto::engines
