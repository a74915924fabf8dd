// SPDX-License-Identifier: MIT
// The worker programs that ship with the application, run by the system's python3 with small
// stand-ins for the machine-learning libraries on their module path, so that their own argument
// handling, library calls and JSON output run for real.
#include "core/engines/workers/external_nvidia_engine.h"

#include "core/cuda_runtime/cuda_runtime_components.h"
#include "core/engines/engine_errors.h"
#include "core/models/model_registry.h"
#include "tests/core/engines/workers/worker_test_support.h"
#include "tests/support/python_runtime.h"
#include "tests/support/temp_home.h"

#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace dikto::engines {
namespace {

void write_module(const QString &root, const QString &path, const QByteArray &source) {
    testing::write_executable(root + QLatin1Char('/') + path, source);
}

// Each stand-in answers with what it was asked, so the test sees the worker's calls.
void write_stand_ins(const QString &root) {
    write_module(root, QStringLiteral("torch/__init__.py"),
                 "class cuda:\n"
                 "    @staticmethod\n"
                 "    def is_available():\n"
                 "        return False\n");
    write_module(root, QStringLiteral("transformers/__init__.py"),
                 "import wave\n"
                 "def pipeline(task, model, device):\n"
                 "    def run(path):\n"
                 "        with wave.open(path) as audio:\n"
                 "            frames = audio.getnframes()\n"
                 "            rate = audio.getframerate()\n"
                 "        print('progress: 100%')\n"
                 "        return {'text': f' {task} {model} {device} {frames}@{rate} åäö '}\n"
                 "    return run\n");
    write_module(root, QStringLiteral("nemo/__init__.py"), "");
    write_module(root, QStringLiteral("nemo/collections/__init__.py"), "");
    write_module(root, QStringLiteral("nemo/collections/asr/__init__.py"), "");
    write_module(
        root, QStringLiteral("nemo/collections/asr/models.py"),
        "import os\n"
        "class Hypothesis:\n"
        "    def __init__(self, text):\n"
        "        self.text = text\n"
        "class ASRModel:\n"
        "    @classmethod\n"
        "    def from_pretrained(cls, model_name):\n"
        "        model = cls()\n"
        "        model.name = model_name\n"
        "        return model\n"
        "    def transcribe(self, paths, source_lang, target_lang):\n"
        "        size = os.path.getsize(paths[0])\n"
        "        return [Hypothesis(f'{self.name} {source_lang}>{target_lang} {size}')]\n");
}

class RealWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            GTEST_SKIP() << "python3 is not installed";
        }
        for (const char *engine : {"parakeet", "canary"}) {
            const QString runtime =
                models::external_runtime_dir(testing::model_for(QString::fromLatin1(engine)));
            QDir().mkpath(QFileInfo(runtime).path());
            const QString packages = testing::make_python_runtime(runtime);
            ASSERT_FALSE(packages.isEmpty()) << "python3 -m venv failed";
            write_stand_ins(packages);
            packages_[QString::fromLatin1(engine)] = packages;
        }
    }

    testing::TempHome home_;
    // Each engine's runtime's site-packages.
    QHash<QString, QString> packages_;
};

const std::vector<float> HALF_SECOND(8'000, 0.1F);

TEST_F(RealWorkerTest, ParakeetRunsThePipelineOnTheCpuWithoutACudaDevice) {
    ParakeetEngine engine(testing::model_for(QStringLiteral("parakeet")));
    engine.load();
    const TranscribeResult result = engine.transcribe(HALF_SECOND, QStringLiteral("sv"));
    EXPECT_EQ(result.text(),
              "automatic-speech-recognition nvidia/parakeet-tdt-0.6b-v3 cpu 8000@16000 åäö");
}

TEST_F(RealWorkerTest, CanaryTranscribesInTheGivenLanguageAndEnglishForAutoOrMultilingual) {
    const struct {
        std::optional<QString> language;
        QString used;
    } cases[] = {
        {QStringLiteral("sv"), QStringLiteral("sv>sv")},
        {QStringLiteral("auto"), QStringLiteral("en>en")},
        {QStringLiteral("ml"), QStringLiteral("en>en")},
        {std::nullopt, QStringLiteral("en>en")},
    };
    CanaryEngine engine(testing::model_for(QStringLiteral("canary")));
    engine.load();
    for (const auto &test : cases) {
        SCOPED_TRACE(test.used.toStdString());
        EXPECT_EQ(engine.transcribe(HALF_SECOND, test.language).text(),
                  "nvidia/canary-1b-v2 " + test.used + " 16044");
    }
}

TEST_F(RealWorkerTest, ALibraryErrorBecomesTheFailureHint) {
    testing::write_executable(
        packages_.value(QStringLiteral("parakeet")) + QStringLiteral("/torch/__init__.py"),
        "raise ImportError('libcudart.so.12: cannot open shared object')\n");
    ParakeetEngine engine(testing::model_for(QStringLiteral("parakeet")));
    engine.load();
    try {
        engine.transcribe(HALF_SECOND);
        FAIL() << "no error";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(), "NVIDIA Parakeet failed");
        EXPECT_TRUE(
            error.hint().endsWith("ImportError: libcudart.so.12: cannot open shared object"))
            << error.hint().toStdString();
    }
}

// Another user's json.py in a shared folder ran as the victim who started Dikto there. Every
// helper runs Python isolated, in a private folder: nothing planted is imported.
TEST_F(RealWorkerTest, ModulesPlantedInTheStartingFolderOrOnPythonPathAreNeverImported) {
    const testing::PlantedModules planted;

    ParakeetEngine engine(testing::model_for(QStringLiteral("parakeet")));
    engine.load();
    EXPECT_FALSE(engine.transcribe(HALF_SECOND, QStringLiteral("sv")).text().isEmpty());
    const Ctranslate2CudaReport report = ask_ctranslate2_about_cuda(
        models::external_runtime_python(testing::model_for(QStringLiteral("parakeet"))),
        std::chrono::seconds(20));
    EXPECT_TRUE(report.detail.startsWith(QStringLiteral("CTranslate2 import failed: ")))
        << "the probe ran as far as its own import";

    EXPECT_EQ(planted.ran(), QStringList{});
}

}  // namespace
}  // namespace dikto::engines
