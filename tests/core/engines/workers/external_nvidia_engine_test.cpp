// SPDX-License-Identifier: MIT
#include "core/engines/workers/external_nvidia_engine.h"

#include "core/engines/engine_errors.h"
#include "core/models/model_registry.h"
#include "tests/core/engines/workers/worker_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace dikto::engines {
namespace {

using namespace std::chrono_literals;

const std::vector<float> ONE_SECOND(16'000, 0.25F);

class ExternalEngineTest : public ::testing::Test {
protected:
    ExternalEngineTest() { env_.set("TMPDIR", QFile::encodeName(tmp_.path())); }

    // The runtime's interpreter is a shell script standing in for Python.
    void fake_runtime(const QString &engine, const QByteArray &script) {
        testing::write_executable(models::external_runtime_python(testing::model_for(engine)),
                                  "#!/bin/sh\n" + script);
    }

    QStringList leftover_audio() const {
        return QDir(tmp_.path())
            .entryList({QStringLiteral("dikto-nvidia-*")}, QDir::AllEntries | QDir::Hidden);
    }

    QString notes() const { return tmp_.filePath(QStringLiteral("notes")); }

    testing::TempHome home_;
    QTemporaryDir tmp_;
    testing::ScopedEnv env_;
};

TEST_F(ExternalEngineTest, MissingRuntimeNamesTheSetupCommand) {
    ParakeetEngine engine(testing::model_for(QStringLiteral("parakeet")));
    try {
        engine.load();
        FAIL() << "loaded without a runtime";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(), "NVIDIA Parakeet runtime is not installed");
        EXPECT_TRUE(error.hint().startsWith(
            "Install the optional NVIDIA runtime from the Models page, or run:\n\npython3.11 -m "
            "venv "));
    }
    EXPECT_FALSE(engine.is_loaded());
    EXPECT_THROW(engine.transcribe(ONE_SECOND), EngineNotLoaded);
}

TEST_F(ExternalEngineTest, HandsOverAPrivateWavAndReadsTheLastLine) {
    // $1 is -I (Python isolated from the environment), $2 -c, $3 the program, $4 the WAV and $5
    // the language.
    fake_runtime(
        QStringLiteral("canary"),
        "{ echo \"$1\"; stat -c %a \"$(dirname \"$4\")\"; stat -c %s \"$4\"; echo \"$5\"; } > '" +
            notes().toUtf8() + "'\necho 'loading model...'\necho '{\"text\": \"  hej då ✓ \"}'\n");
    CanaryEngine engine(testing::model_for(QStringLiteral("canary")));
    engine.load();
    std::vector<Segment> streamed;
    const TranscribeResult result =
        engine.transcribe(ONE_SECOND, QStringLiteral("sv"),
                          [&](const Segment &segment) { streamed.push_back(segment); });

    const Segment expected{QStringLiteral("hej då ✓"), 0, 1000};
    EXPECT_EQ(result.segments, std::vector<Segment>{expected});
    EXPECT_EQ(streamed, std::vector<Segment>{expected});
    EXPECT_EQ(result.language, QStringLiteral("sv"));
    QFile written(notes());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A user-only folder, a 44-byte header and 16-bit samples, and the language as given.
    EXPECT_EQ(written.readAll(), "-I\n700\n32044\nsv\n");
    EXPECT_TRUE(leftover_audio().isEmpty());
}

TEST_F(ExternalEngineTest, AbsentLanguageIsAutoAndAnEmptyTextGivesOneEmptySegment) {
    fake_runtime(QStringLiteral("parakeet"),
                 "echo \"$5\" > '" + notes().toUtf8() + "'\necho '{\"text\": \"\"}'\n");
    ParakeetEngine engine(testing::model_for(QStringLiteral("parakeet")));
    engine.load();
    bool called = false;
    const TranscribeResult result =
        engine.transcribe(ONE_SECOND, std::nullopt, [&](const Segment &) { called = true; });
    EXPECT_EQ(result.segments, std::vector<Segment>{Segment{}});
    EXPECT_FALSE(result.language.has_value());
    EXPECT_FALSE(called);
    QFile written(notes());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "auto\n");
}

TEST_F(ExternalEngineTest, MisbehavingWorkersBecomeErrorsWithHints) {
    const QByteArray long_error = QByteArray(3'000, 'e') + "TAIL";
    const struct {
        const char *name;
        QByteArray script;
        QString message;
        QString hint;  // a part of the hint
    } cases[] = {
        {"exits with an error", "echo '" + long_error + "' >&2\nexit 1\n", "NVIDIA Parakeet failed",
         QString::fromLatin1(long_error.right(1'600))},
        {"exits with an error and says nothing", "exit 3\n", "NVIDIA Parakeet failed",
         "Check the NVIDIA runtime setup."},
        {"crashes", "echo 'segfault ahead' >&2\nkill -SEGV $$\n", "NVIDIA Parakeet failed",
         "segfault ahead"},
        {"prints nothing", "exit 0\n", "NVIDIA Parakeet returned invalid output", ""},
        {"prints garbage", "echo '{\"text\": \"ok\"}'\necho 'import os; os.system(\"x\")'\n",
         "NVIDIA Parakeet returned invalid output", "{\"text\": \"ok\"}"},
        {"prints a JSON value that is not an object", "echo '[\"text\"]'\n",
         "NVIDIA Parakeet returned invalid output", "[\"text\"]"},
        {"floods its output", "yes 'flood flood flood'\n",
         "NVIDIA Parakeet returned invalid output", "flood flood flood"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        fake_runtime(QStringLiteral("parakeet"), test.script);
        ParakeetEngine engine(testing::model_for(QStringLiteral("parakeet")));
        engine.load();
        try {
            engine.transcribe(ONE_SECOND);
            ADD_FAILURE() << "no error";
        } catch (const EngineUnavailable &error) {
            EXPECT_EQ(error.message(), test.message);
            EXPECT_TRUE(error.hint().contains(test.hint)) << error.hint().left(200).toStdString();
            EXPECT_LE(error.hint().size(), 1'600);
        }
        EXPECT_TRUE(leftover_audio().isEmpty());
        EXPECT_TRUE(testing::child_processes().isEmpty());
    }
}

// A helper that writes only error output grew the application past 4 GB: the error output was
// read whole until the worker's time limit. Its tail is kept, and a flood ends the run.
TEST_F(ExternalEngineTest, AnErrorOutputFloodEndsTheRunInBoundedMemory) {
    fake_runtime(QStringLiteral("parakeet"), "yes 'warning: deprecated call' >&2\n");
    ParakeetEngine engine(testing::model_for(QStringLiteral("parakeet")));
    engine.load();
    const double peak_before = testing::status_memory_mib("VmHWM");
    try {
        engine.transcribe(ONE_SECOND);
        ADD_FAILURE() << "no error";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(),
                  "NVIDIA Parakeet wrote error messages without end and was stopped");
        EXPECT_TRUE(error.hint().startsWith("Its last message was: warning: deprecated call\n"))
            << error.hint().toStdString();
    }
    EXPECT_LT(testing::status_memory_mib("VmHWM") - peak_before, 100.0);
    EXPECT_TRUE(testing::child_processes().isEmpty());
}

TEST_F(ExternalEngineTest, HungWorkerIsKilledWithItsChildrenAtTheLimitOrOnStop) {
    // The worker starts a grandchild and waits for it; both must go.
    fake_runtime(QStringLiteral("parakeet"),
                 "sleep 1000 &\necho $! > '" + notes().toUtf8() + "'\nwait\n");
    const auto model = testing::model_for(QStringLiteral("parakeet"));

    ParakeetEngine limited(model, WorkerLimits{300ms, 1 << 20});
    limited.load();
    EXPECT_THROW(limited.transcribe(ONE_SECOND), std::runtime_error);

    ParakeetEngine stopped(model);
    stopped.load();
    std::thread stopper([&] {
        std::this_thread::sleep_for(300ms);
        stopped.interrupt();
    });
    const auto started = std::chrono::steady_clock::now();
    try {
        stopped.transcribe(ONE_SECOND);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "NVIDIA Parakeet was stopped");
    }
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);

    QFile written(notes());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString grandchild = QString::fromUtf8(written.readAll());
    // SIGKILL is delivered asynchronously.
    for (int wait = 0; wait < 100 && testing::process_alive(grandchild); ++wait) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(testing::process_alive(grandchild));
    EXPECT_TRUE(testing::child_processes().isEmpty());
    EXPECT_TRUE(leftover_audio().isEmpty());
}

TEST_F(ExternalEngineTest, InterpreterThatCannotStartIsAFailure) {
    testing::write_executable(
        models::external_runtime_python(testing::model_for(QStringLiteral("canary"))),
        "\x7f"
        "ELF garbage");
    CanaryEngine engine(testing::model_for(QStringLiteral("canary")));
    engine.load();
    try {
        engine.transcribe(ONE_SECOND);
        ADD_FAILURE() << "no error";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(), "NVIDIA Canary failed");
        EXPECT_TRUE(error.hint().contains("could not be started"));
    }
    EXPECT_TRUE(leftover_audio().isEmpty());
}

}  // namespace
}  // namespace dikto::engines
