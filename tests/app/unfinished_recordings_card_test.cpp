// SPDX-License-Identifier: MIT
// The Dictation page offers the recordings an earlier run or a failed transcription left without
// their text.
#include "app/dikto_shell.h"
#include "core/paths/user_dirs.h"
#include "core/recordings/recording_store.h"
#include "core/recordings/recording_wav.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/window_test.h"

#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace dikto::app {
namespace {

using recordings::RecordingState;
using recordings::RecordingStore;

class UnfinishedRecordingsCardTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        left_ = leave(RecordingState::recording, {}, 2.0);
        failed_ = leave(RecordingState::failed, QStringLiteral("the worker crashed"), 75.0);
    }

    static RecordingStore store() {
        return RecordingStore(QString::fromStdString((paths::state_dir() / "recordings").string()));
    }
    // A recording of that many seconds that a run ended in that state.
    static QString leave(RecordingState state, const QString &error, double seconds) {
        RecordingStore kept = store();
        const recordings::StoredRecording made = kept.create(QDateTime::currentDateTimeUtc());
        QFile audio(made.audio_path);
        EXPECT_TRUE(audio.open(QIODevice::Append));
        audio.write(recordings::to_pcm16(
            audio::Samples(static_cast<std::size_t>(seconds * audio::TARGET_RATE), 0.1F)));
        kept.set_state(made.id, state, error);
        return made.id;
    }

    QQuickWindow *show(bool dark) {
        QApplication::setPalette(dark ? testing::dark_palette() : QPalette());
        shell_ = std::make_unique<DiktoShell>(*qApp);
        QQuickWindow *window = shell_->window();
        EXPECT_TRUE(wait_until_shown(window));
        return window;
    }
    QQuickItem *in_entry(QQuickWindow *window, int index, const char *name) {
        QQuickItem *entry =
            testing::find_item(window, QStringLiteral("unfinishedRecording_%1").arg(index));
        return entry == nullptr ? nullptr : testing::find_item(entry, QString::fromLatin1(name));
    }
    void press(QQuickWindow *window, QQuickItem *control) {
        ASSERT_NE(control, nullptr);
        scroll_into_view(testing::find_item(window, QStringLiteral("dictationPage")), control);
        testing::wait_until([] { return false; }, std::chrono::milliseconds(150));
        click_centre(window, control);
        testing::wait_until([] { return false; }, std::chrono::milliseconds(150));
    }

    QString left_;
    QString failed_;
};

TEST_F(UnfinishedRecordingsCardTest, EachLeftoverIsOfferedWithItsStoryAndItsActions) {
    for (const bool dark : {false, true}) {
        QQuickWindow *window = show(dark);
        QQuickItem *card = testing::find_item(window, QStringLiteral("unfinishedRecordingsCard"));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isVisible());
        const QString left = in_entry(window, 0, "unfinishedMessage")->property("text").toString();
        EXPECT_TRUE(left.startsWith("A recording from ")) << left.toStdString();
        EXPECT_TRUE(left.endsWith(" (0:02) was not transcribed.")) << left.toStdString();
        EXPECT_EQ(in_entry(window, 0, "transcribeUnfinished")->property("text"), "Transcribe");
        const QString failed =
            in_entry(window, 1, "unfinishedMessage")->property("text").toString();
        EXPECT_TRUE(failed.endsWith(" (1:15) failed: the worker crashed")) << failed.toStdString();
        EXPECT_EQ(in_entry(window, 1, "transcribeUnfinished")->property("text"), "Try again");
        scroll_into_view(testing::find_item(window, QStringLiteral("dictationPage")), card);
        testing::wait_until([] { return false; }, std::chrono::milliseconds(200));
        save(window->grabWindow(),
             QStringLiteral("readme-unfinished-recordings-%1.png").arg(dark ? "dark" : "light"));
        EXPECT_TRUE(testing::qml_warnings().isEmpty())
            << testing::qml_warnings().join('\n').toStdString();
        shell_.reset();
    }
}

TEST_F(UnfinishedRecordingsCardTest, DiscardAsksFirstAndTryAgainWithoutAModelKeepsIt) {
    QQuickWindow *window = show(false);
    press(window, in_entry(window, 0, "discardUnfinished"));
    QQuickItem *confirm = testing::find_item(window, QStringLiteral("discardRecordingConfirm"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(testing::wait_until([&] { return confirm->isVisible(); }));
    EXPECT_TRUE(store().find(left_)) << "nothing is deleted before the answer";
    click_centre(window, confirm);
    ASSERT_TRUE(testing::wait_until([&] { return !store().find(left_); }));

    // The failed one is now the first; this fresh home has no model, which the page says, and the
    // recording stays offered.
    ASSERT_TRUE(testing::wait_until([&] {
        QQuickItem *message = in_entry(window, 0, "unfinishedMessage");
        return message != nullptr && message->property("text").toString().contains("crashed");
    }));
    press(window, in_entry(window, 0, "transcribeUnfinished"));
    QQuickItem *error = testing::find_item(window, QStringLiteral("errorMessage"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(testing::wait_until([&] { return error->isVisible(); }));
    EXPECT_EQ(error->property("text").toString(), "No speech model installed");
    EXPECT_TRUE(store().find(failed_));
    EXPECT_TRUE(in_entry(window, 0, "transcribeUnfinished") != nullptr);
}

}  // namespace
}  // namespace dikto::app
