// SPDX-License-Identifier: MIT
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/settings/settings.h"
#include "core/settings/settings_file.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

namespace dikto {
namespace {

// The dikto of an installed package ($DIKTO_EXECUTABLE, /usr/bin/dikto) on a desktop with a tray
// and a microphone, with nothing in the home but a speech model: its window comes up, and a
// dictation runs through the bundled voice activity model and whisper.cpp.
class InstalledAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariable("DIKTO_NOTES").isEmpty()) << "runs under with-tray.sh";
        ASSERT_TRUE(microphone_.running()) << microphone_.error().toStdString();
        testing::install_random_test_model(models::models_dir(), models::user_catalog_path(),
                                           QStringLiteral("test-tiny"),
                                           testing::ModelShape::Miniature);
        settings::Settings settings;
        settings.onboarding_done = true;
        // The voice activity detector runs only with the silence auto-stop on.
        settings.silence_autostop_seconds = 60;
        settings::save_settings(settings, settings::default_config_path());
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    }

    void TearDown() override {
        dikto_.terminate();
        if (!dikto_.waitForFinished(5000)) {
            dikto_.kill();
            dikto_.waitForFinished();
        }
    }

    void start(const QStringList &arguments = {}) {
        dikto_.setProcessEnvironment(environment_);
        dikto_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dikto_.start(testing::dikto_executable(), arguments);
        ASSERT_TRUE(testing::wait_until([&] { return log().contains("starting (log: "); }));
        ASSERT_TRUE(testing::wait_until([&] {
            return testing::read_text_file(qEnvironmentVariable("DIKTO_TRAY_ITEMS")).contains(':');
        })) << "the tray icon registered";
    }

    // Whether a top-level window titled Dikto is mapped on the display.
    static bool window_shown() {
        return testing::run_program(
                   QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^Dikto$"},
                   std::chrono::seconds(5), QProcessEnvironment::systemEnvironment())
                   .exit_code == 0;
    }

    int verb(const char *option) {
        return testing::run_dikto({QString::fromLatin1(option)}, std::chrono::seconds(20),
                                  environment_)
            .exit_code;
    }

    // The files the process has mapped, as /proc lists them.
    QString mapped_files() const {
        return testing::read_text_file(QStringLiteral("/proc/%1/maps").arg(dikto_.processId()));
    }

    QString log() const { return testing::read_text_file(home_.log_file()); }

    QString speech_clip() {
        const QString path = dir_.filePath(QStringLiteral("clip.wav"));
        testing::write_speech_clip(path, 3);
        return path;
    }

    testing::TempHome home_;
    testing::VirtualMicrophone microphone_;
    QTemporaryDir dir_;
    QProcessEnvironment environment_;
    QProcess dikto_;
};

TEST_F(InstalledAppTest, TheWindowComesUpAndADictationIsTranscribed) {
    start();
    ASSERT_TRUE(testing::wait_until(&window_shown, std::chrono::seconds(20)));

    ASSERT_EQ(verb("--toggle"), 0);
    ASSERT_TRUE(microphone_.play(speech_clip()));
    ASSERT_EQ(verb("--toggle"), 0);
    ASSERT_TRUE(testing::wait_until([&] { return log().contains("transcription_complete"); },
                                    std::chrono::seconds(60)))
        << log().toStdString();

    const QString share = QString::fromLocal8Bit(DIKTO_INSTALLED_SHARE_DIR);
    const QString libraries = QString::fromLocal8Bit(DIKTO_INSTALLED_LIBRARY_DIR);
    EXPECT_TRUE(log().contains("silero_active model=" + share + "/vad/silero_vad.onnx"))
        << log().toStdString();
    const QString maps = mapped_files();
    EXPECT_TRUE(maps.contains(libraries + "/libwhisper.so.1")) << maps.toStdString();
    EXPECT_TRUE(maps.contains(libraries + "/libonnxruntime.so.1")) << maps.toStdString();
}

// As at a start at login: in the tray, with no window until the user asks for it.
TEST_F(InstalledAppTest, StartedHiddenItWaitsInTheTray) {
    start({QStringLiteral("--hidden")});
    testing::wait_until([] { return false; }, std::chrono::seconds(2));
    EXPECT_FALSE(window_shown());

    ASSERT_EQ(verb("--settings"), 0);
    EXPECT_TRUE(testing::wait_until(&window_shown, std::chrono::seconds(20)));
}

}  // namespace
}  // namespace dikto
