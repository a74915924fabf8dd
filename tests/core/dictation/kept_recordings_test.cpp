// SPDX-License-Identifier: MIT
// Recordings kept on disk until their text is delivered: a failed engine, a quit or an earlier
// run's end leave them to transcribe, save or discard.
#include "core/dictation/dictation_service.h"
#include "core/paths/user_dirs.h"
#include "core/recordings/recording_store.h"
#include "tests/core/dictation/dictation_fixture.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace dikto {
namespace {

using recordings::RecordingState;
using recordings::RecordingStore;

class KeptRecordingsTest : public dictation::testing::DictationFixture {
protected:
    RecordingStore store() const {
        return RecordingStore(QString::fromStdString((paths::state_dir() / "recordings").string()));
    }
    std::vector<RecordingState> states() const {
        std::vector<RecordingState> found;
        for (const recordings::StoredRecording &recording : store().list()) {
            found.push_back(recording.state);
        }
        return found;
    }
    // A second of tone, stopped.
    void dictate(DictationService &service) {
        service.startListening();
        speak(10);
        service.stopListening();
    }
    QVariantMap only_unfinished(const DictationService &service) const {
        const QVariantList listed = service.unfinishedRecordings();
        EXPECT_EQ(listed.size(), 1);
        return listed.value(0).toMap();
    }
};

// The engine fails: the recording stays, and "Try again" delivers its text into the editor.
TEST_F(KeptRecordingsTest, AFailedTranscriptionKeepsItsRecordingToTryAgain) {
    probe_->fail_transcribe = true;
    DictationService &service = make_service();
    QSignalSpy changed(&service, &DictationService::unfinishedRecordingsChanged);
    dictate(service);
    ASSERT_TRUE(wait_until_settled());
    EXPECT_EQ(controller_.state(), "error");
    EXPECT_EQ(states(), std::vector<RecordingState>{RecordingState::failed});
    const QVariantMap failed = only_unfinished(service);
    EXPECT_TRUE(failed.value("failed").toBool());
    EXPECT_TRUE(failed.value("message").toString().contains("decoder failed"))
        << failed.value("message").toString().toStdString();
    EXPECT_TRUE(failed.value("message").toString().contains("(0:01)"));
    EXPECT_GE(changed.count(), 1);

    probe_->fail_transcribe = false;
    QSignalSpy delivered(&service, &DictationService::finalTextForDelivery);
    ASSERT_TRUE(service.transcribeUnfinishedRecording(failed.value("id").toString()));
    EXPECT_TRUE(service.unfinishedRecordings().isEmpty()) << "not offered while it is transcribed";
    ASSERT_TRUE(wait_until_settled());
    ASSERT_EQ(delivered.count(), 1);
    EXPECT_EQ(delivered.front().at(0).toString(), "hello world");
    EXPECT_FALSE(delivered.front().at(1).toBool()) << "into the editor, not a window long gone";
    EXPECT_EQ(heard_->last().size(), 16000U);
    EXPECT_EQ(states(), std::vector<RecordingState>{RecordingState::delivered});
    EXPECT_TRUE(service.unfinishedRecordings().isEmpty());
}

// Quitting while listening and while transcribing: both recordings are there at the next start,
// told once by a notification; the delivered one before them is not kept past the quit.
TEST_F(KeptRecordingsTest, WhatAQuitInterruptedIsOfferedAtTheNextStart) {
    {
        DictationService &service = make_service();
        dictate(service);
        ASSERT_TRUE(wait_until_settled());
        probe_->transcribe_gate = std::make_shared<dictation::OneShotEvent>();
        dictate(service);
        ASSERT_TRUE(
            dikto::testing::wait_until([&] { return probe_->transcriptions_started == 2; }));
        service.startListening();
        speak(10);
        service.shutdown();
        probe_->transcribe_gate->set();
        service_.reset();
    }
    EXPECT_EQ(states(), (std::vector<RecordingState>{RecordingState::transcribing,
                                                     RecordingState::recording}));

    QStringList told;
    service_ = std::make_unique<DictationService>(&controller_, &settings_);
    service_->notifier = [&told](const QString &title, const QString &body) {
        told << title + " / " + body;
    };
    ASSERT_TRUE(dikto::testing::wait_until([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains("was not transcribed.")) << told.front().toStdString();
    const QVariantList offered = service_->unfinishedRecordings();
    ASSERT_EQ(offered.size(), 2);
    for (const QVariant &entry : offered) {
        EXPECT_FALSE(entry.toMap().value("failed").toBool());
    }

    // Save as…, then Discard.
    const QString first = offered.front().toMap().value("id").toString();
    const QString saved = home_.path() + "/saved.wav";
    EXPECT_TRUE(service_->saveUnfinishedRecording(first, saved, "wav"));
    EXPECT_GT(QFileInfo(saved).size(), 44 + 2 * 15000);
    service_->discardUnfinishedRecording(first);
    EXPECT_EQ(service_->unfinishedRecordings().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(store().audio_path(first)));
}

// A cancelled recording stays the latest one but is not offered; one too short goes at once.
TEST_F(KeptRecordingsTest, CancelledAndTooShortRecordingsAreNotOffered) {
    DictationService &service = make_service();
    service.startListening();
    speak(10);
    service.cancel();
    EXPECT_EQ(states(), std::vector<RecordingState>{RecordingState::cancelled});

    service.startListening();
    speak(1);
    service.stopListening();
    ASSERT_TRUE(wait_until_settled());
    EXPECT_EQ(states(), std::vector<RecordingState>{RecordingState::cancelled});
    EXPECT_TRUE(service.unfinishedRecordings().isEmpty());
}

}  // namespace
}  // namespace dikto
