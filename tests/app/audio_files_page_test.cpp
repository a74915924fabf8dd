// SPDX-License-Identifier: MIT
#include <QtQuickTest/quicktest.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/dikto_shell.h"
#include "core/dictation/dictation_service.h"
#include "core/dictation/finalization_pipeline.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/settings/settings_file.h"
#include "core/state/app_controller.h"
#include "tests/support/app_process.h"
#include "tests/support/fake_commands.h"
#include "tests/support/quick_items.h"
#include "tests/support/scoped_env.h"
#include "tests/support/wav_file.h"
#include "tests/support/window_test.h"
#include "whisper_test_model.h"

namespace dikto::app {
namespace {

// The dictation page's audio files card in the real window: a file picked in the desktop's own
// dialog (a stand-in kdialog) is transcribed into the editor, and the recording it became is saved
// into the recordings folder in the chosen format.
class AudioFilesPageTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        exports_ = home_.path() + QStringLiteral("/Recordings");
        settings::Settings settings;
        settings.onboarding_done = true;
        settings.sound_cues = false;
        settings.recording_save_mode = "folder";
        settings.recording_format = "ogg";
        settings.recording_save_dir = exports_.toStdString();
        settings::save_settings(settings, settings::default_config_path());
        testing::install_random_test_model(models::models_dir(), models::user_catalog_path(),
                                           QStringLiteral("test-tiny"),
                                           testing::ModelShape::Miniature);

        speech_ = home_.path() + QStringLiteral("/speech clip.wav");
        testing::write_speech_clip(speech_, 3);
        dialog_arguments_ = home_.path() + QStringLiteral("/kdialog-arguments");
        commands_.add(QStringLiteral("kdialog"),
                      QStringLiteral("printf '%s\\n' \"$@\" > '%1'\necho '%2'")
                          .arg(dialog_arguments_, speech_));
        path_.set("PATH", (commands_.path() + ':').toUtf8() + qgetenv("PATH"));
    }

    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_TRUE(testing::qml_warnings().isEmpty())
            << testing::qml_warnings().join('\n').toStdString();
    }

    void open_window() {
        shell_ = std::make_unique<DiktoShell>(*qApp, nullptr, false);
        window_ = shell_->window();
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(wait_until_shown(window_));
        ASSERT_TRUE(testing::wait_until([&] { return item("audioFilesCard") != nullptr; }));
        settle();
    }

    QQuickItem *item(const char *name) const {
        return testing::find_item(window_, QString::fromLatin1(name));
    }

    void click(const char *name) {
        QQuickItem *control = item(name);
        ASSERT_NE(control, nullptr) << name;
        scroll_into_view(item("dictationPage"), control);
        settle();
        click_centre(window_, control);
        settle();
    }

    void settle() {
        QQuickTest::qWaitForPolish(window_);
        testing::wait_until([] { return false; }, std::chrono::milliseconds(150));
    }

    QString exports_;
    QString speech_;
    QString dialog_arguments_;
    testing::FakeCommands commands_;
    testing::ScopedEnv path_;
    QQuickWindow *window_ = nullptr;
};

TEST_F(AudioFilesPageTest, AChosenFileIsTranscribedIntoTheEditorAndItsRecordingSaved) {
    open_window();
    QSignalSpy finals(shell_->finalization(), &FinalizationPipeline::finalText);
    EXPECT_FALSE(item("saveRecordingButton")->isEnabled()) << "nothing recorded yet";

    click("transcribeFileButton");
    ASSERT_TRUE(testing::wait_until([&] { return finals.count() == 1; }, std::chrono::seconds(60)));
    const QString text = finals.at(0).at(0).toString();
    ASSERT_FALSE(text.isEmpty());
    ASSERT_TRUE(
        testing::wait_until([&] { return item("editor")->property("text").toString() == text; }));
    const QStringList arguments =
        testing::read_text_file(dialog_arguments_).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(arguments.size(), 5) << arguments.join('|').toStdString();
    EXPECT_EQ(arguments[0], "--title");
    EXPECT_EQ(arguments[2], "--getopenfilename");
    EXPECT_EQ(arguments[3], exports_) << "the dialog opens in the recordings folder";
    EXPECT_TRUE(arguments[4].startsWith("Audio files (*.mp3 "));

    ASSERT_TRUE(testing::wait_until([&] { return item("saveRecordingButton")->isEnabled(); }));
    click("saveRecordingButton");
    const QStringList saved = QDir(exports_).entryList({QStringLiteral("dikto-*.ogg")});
    ASSERT_EQ(saved.size(), 1);
    EXPECT_GT(QFileInfo(exports_ + '/' + saved[0]).size(), 1000);
    QQuickItem *note = item("savedRecordingNote");
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(note->property("text").toString(),
              QStringLiteral("✓ Saved to %1/%2").arg(exports_, saved[0]));
    scroll_into_view(item("dictationPage"), item("audioFilesCard"));
    settle();
    save(window_->grabWindow(), QStringLiteral("audio-files-light.png"));

    shell_.reset();
    QApplication::setPalette(testing::dark_palette());
    open_window();
    scroll_into_view(item("dictationPage"), item("audioFilesCard"));
    settle();
    save(window_->grabWindow(), QStringLiteral("audio-files-dark.png"));
}

// A request that fails without changing the state is shown beside the buttons that made it.
TEST_F(AudioFilesPageTest, AFailedSaveOrAMissingFileIsShownInTheCard) {
    open_window();
    QSignalSpy finals(shell_->finalization(), &FinalizationPipeline::finalText);
    click("transcribeFileButton");
    ASSERT_TRUE(testing::wait_until([&] { return finals.count() == 1; }, std::chrono::seconds(60)));
    ASSERT_TRUE(testing::wait_until([&] { return item("saveRecordingButton")->isEnabled(); }));

    // Without FFmpeg, an Opus recording cannot be written.
    testing::FakeCommands no_ffmpeg;
    no_ffmpeg.add(QStringLiteral("kdialog"),
                  QStringLiteral("echo '%1/gone.wav'").arg(home_.path()));
    testing::ScopedEnv path;
    path.set("PATH", no_ffmpeg.path().toUtf8());
    click("saveRecordingButton");
    QQuickItem *failure = item("fileActionFailure");
    ASSERT_TRUE(testing::wait_until([&] { return failure->isVisible(); }));
    EXPECT_EQ(item("fileActionFailureText")->property("text").toString(),
              "Saving as Ogg Opus needs FFmpeg, which is not installed.");
    EXPECT_EQ(item("fileActionFailureHint")->property("text").toString(),
              "Install the ffmpeg package, or choose WAV under Settings → Recordings → Recording "
              "format.");
    EXPECT_EQ(shell_->controller()->state(), "idle");
    EXPECT_FALSE(item("actionFailure")->isVisible()) << "told once, beside the button";
    EXPECT_FALSE(item("savedRecordingNote")->isVisible());
    scroll_into_view(item("dictationPage"), item("audioFilesCard"));
    settle();
    save(window_->grabWindow(), QStringLiteral("audio-files-failure-light.png"));

    click("fileActionFailureClose");
    EXPECT_FALSE(failure->isVisible());
    click("transcribeFileButton");
    ASSERT_TRUE(testing::wait_until([&] {
        return failure->isVisible() &&
               item("fileActionFailureText")->property("text").toString() == "Audio file not found";
    }));

    // A refusal that no control of the card asked for shows in the status card.
    click("fileActionFailureClose");
    shell_->dictation()->saveLastRecording(QStringLiteral("  "));
    ASSERT_TRUE(testing::wait_until([&] { return item("actionFailure")->isVisible(); }));
    EXPECT_EQ(item("actionFailureText")->property("text").toString(),
              "No file name for the recording");
    EXPECT_FALSE(failure->isVisible());
}

}  // namespace
}  // namespace dikto::app
