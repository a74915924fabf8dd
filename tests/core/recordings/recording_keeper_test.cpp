// SPDX-License-Identifier: MIT
#include "core/recordings/recording_keeper.h"

#include "core/audio/audio_recorder.h"
#include "core/recordings/recording_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

namespace dikto::recordings {
namespace {

using namespace std::chrono_literals;

bool wait_until(const std::function<bool()> &done, std::chrono::milliseconds limit = 5s) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

audio::Samples tone(std::size_t samples, float level = 0.5F) {
    audio::Samples block(samples);
    for (std::size_t index = 0; index < samples; ++index) {
        block[index] = (index % 2 == 0 ? level : -level) * static_cast<float>(index % 7) / 7.0F;
    }
    return block;
}

class RecordingKeeperTest : public ::testing::Test {
protected:
    // Feeds the recorder as the audio thread would: one 20 ms block after another.
    void feed(std::size_t blocks) {
        for (std::size_t index = 0; index < blocks; ++index) {
            recorder_.feed(tone(320), audio::TARGET_RATE);
        }
    }
    std::size_t samples_on_disk(const QString &id) const {
        const auto found = keeper_.store().find(id);
        return found ? found->samples : 0;
    }
    std::vector<QString> ids(const std::vector<StoredRecording> &recordings) const {
        std::vector<QString> found;
        for (const StoredRecording &recording : recordings) {
            found.push_back(recording.id);
        }
        return found;
    }

    QTemporaryDir dir_;
    audio::AudioRecorder recorder_;
    RecordingKeeper keeper_{dir_.filePath("recordings")};
};

// What the microphone gives is on disk while the recording goes on, and all of it once it ends.
TEST_F(RecordingKeeperTest, TheAudioIsOnDiskWhileItIsRecorded) {
    const QString id = keeper_.begin(&recorder_);
    ASSERT_FALSE(id.isEmpty());
    feed(50);  // 1 s
    EXPECT_TRUE(wait_until([&] { return samples_on_disk(id) == 16000; },
                           RecordingWriter::FLUSH_INTERVAL * 4))
        << samples_on_disk(id);
    feed(25);
    keeper_.end_capture(id);
    EXPECT_TRUE(wait_until([&] { return samples_on_disk(id) == 24000; }));

    const audio::Samples read = keeper_.store().read(id, 100000);
    ASSERT_EQ(read.size(), 24000U);
    const audio::Samples block = tone(320);
    for (std::size_t index = 0; index < read.size(); index += 997) {
        ASSERT_NEAR(read[index], block[index % 320], 1.0F / 16384) << index;
    }
    // Other programs read the header's lengths.
    QFile file(keeper_.store().audio_path(id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(44);
    EXPECT_EQ(qFromLittleEndian<quint32>(header.constData() + 40), 48000U);
    EXPECT_EQ(qFromLittleEndian<quint32>(header.constData() + 4), 48036U);
}

// Only recordings without their text are offered again; of the rest only the latest (the newest)
// stays, and nothing of it after a quit.
TEST_F(RecordingKeeperTest, EachEndLeavesWhatTheUserMayStillNeed) {
    QSignalSpy changed(&keeper_, &RecordingKeeper::unfinishedChanged);
    const auto record = [&] {
        const QString id = keeper_.begin(&recorder_);
        feed(20);
        keeper_.end_capture(id);
        return id;
    };
    const QString delivered = record();
    keeper_.transcribing(delivered);
    EXPECT_EQ(ids(keeper_.unfinished()), std::vector<QString>{delivered}) << "until delivered";
    keeper_.delivered(delivered);
    EXPECT_TRUE(keeper_.unfinished().empty());
    EXPECT_EQ(keeper_.latest_id(), delivered);

    const QString failed = record();
    keeper_.failed(failed, "the worker crashed");
    EXPECT_EQ(ids(keeper_.unfinished()), std::vector<QString>{failed});
    EXPECT_EQ(keeper_.unfinished().front().error, "the worker crashed");
    EXPECT_EQ(keeper_.latest_id(), failed);
    EXPECT_FALSE(keeper_.store().find(delivered)) << "the delivered one was replaced";

    // Two transcribed one after the other, the older ending last: the newer stays the latest.
    const QString older = record();
    keeper_.transcribing(older);
    const QString newer = record();
    keeper_.transcribing(newer);
    keeper_.delivered(newer);
    keeper_.delivered(older);
    EXPECT_EQ(keeper_.latest_id(), newer);
    EXPECT_FALSE(keeper_.store().find(older));

    const QString cancelled = record();
    keeper_.cancelled(cancelled);
    EXPECT_EQ(keeper_.latest_id(), cancelled);
    EXPECT_FALSE(keeper_.store().find(newer));
    EXPECT_TRUE(keeper_.store().find(failed)) << "an unfinished one is never replaced";

    const QString short_one = keeper_.begin(&recorder_);
    feed(2);
    keeper_.discard(short_one);
    EXPECT_FALSE(keeper_.store().find(short_one));
    EXPECT_FALSE(QFileInfo::exists(keeper_.store().audio_path(short_one)));

    const QString waiting = record();
    keeper_.transcribing(waiting);
    keeper_.tidy_at_quit();
    EXPECT_EQ(ids(keeper_.store().list()), (std::vector<QString>{failed, waiting}));
    EXPECT_GE(changed.count(), 3);
}

// A crash leaves the latest delivered recording behind; the next start removes it and keeps the
// unfinished ones.
TEST_F(RecordingKeeperTest, AStartRemovesWhatACrashLeftOfFinishedRecordings) {
    RecordingStore earlier(dir_.filePath("recordings"));
    const QString delivered = earlier.create(QDateTime::currentDateTimeUtc()).id;
    earlier.set_state(delivered, RecordingState::delivered);
    const QString cancelled = earlier.create(QDateTime::currentDateTimeUtc()).id;
    earlier.set_state(cancelled, RecordingState::cancelled);
    const QString unfinished = earlier.create(QDateTime::currentDateTimeUtc()).id;

    const RecordingKeeper next_start(dir_.filePath("recordings"));
    EXPECT_EQ(ids(next_start.store().list()), std::vector<QString>{unfinished});
}

TEST_F(RecordingKeeperTest, AFolderThatCannotBeWrittenIsReportedAndTheRecordingGoesOn) {
    QFile blocker(dir_.filePath("recordings"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSignalSpy trouble(&keeper_, &RecordingKeeper::troubleWriting);
    EXPECT_TRUE(keeper_.begin(&recorder_).isEmpty());
    ASSERT_EQ(trouble.count(), 1);
    EXPECT_TRUE(trouble.front().at(1).toString().contains(dir_.filePath("recordings")));
}

// A disk that fills up while recording: told once, the audio in memory is whole, nothing crashes.
TEST_F(RecordingKeeperTest, AFullDiskIsToldOnceAndTheRecordingGoesOnInMemory) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    const QString small = dir_.filePath("recordings");
    QDir().mkpath(small);
    if (::mount("tmpfs", small.toLocal8Bit().constData(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
        GTEST_SKIP() << "tmpfs could not be mounted here";
    }
    QSignalSpy trouble(&keeper_, &RecordingKeeper::troubleWriting);
    const QString id = keeper_.begin(&recorder_);
    ASSERT_FALSE(id.isEmpty());
    for (int second = 0; second < 5; ++second) {
        feed(50);
        wait_until([] { return false; }, RecordingWriter::FLUSH_INTERVAL * 2);
    }
    keeper_.end_capture(id);
    EXPECT_TRUE(wait_until([&] { return trouble.count() == 1; }));
    wait_until([] { return false; }, 300ms);
    EXPECT_EQ(trouble.count(), 1);
    EXPECT_TRUE(trouble.front().at(0).toString().contains("saved to disk"));
    EXPECT_EQ(recorder_.stop().size(), 5U * 50 * 320) << "the whole recording is in memory";
    // What reached the disk before it filled still reads.
    EXPECT_GT(keeper_.store().read(id, 1'000'000).size(), 0U);
    keeper_.discard(id);
    ::umount(small.toLocal8Bit().constData());
}

}  // namespace
}  // namespace dikto::recordings
