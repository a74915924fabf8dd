// SPDX-License-Identifier: MIT
#include "core/recordings/recording_store.h"
#include "core/recordings/recording_wav.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dikto::recordings {
namespace {

class RecordingStoreTest : public ::testing::Test {
protected:
    QString folder() const { return dir_.filePath(QStringLiteral("state/dikto/recordings")); }

    // A recording whose audio file holds `samples` of a ramp.
    StoredRecording made_with(std::size_t samples) {
        StoredRecording recording = store_.create(QDateTime::currentDateTimeUtc());
        audio::Samples ramp(samples);
        for (std::size_t index = 0; index < samples; ++index) {
            ramp[index] = static_cast<float>(index % 100) / 100.0F;
        }
        QFile audio(recording.audio_path);
        EXPECT_TRUE(audio.open(QIODevice::Append));
        audio.write(to_pcm16(ramp));
        return recording;
    }

    QTemporaryDir dir_;
    RecordingStore store_{folder()};
};

TEST_F(RecordingStoreTest, ARecordingIsPrivateAndItsLifeIsInItsSidecar) {
    const StoredRecording made =
        store_.create(QDateTime::fromString("2026-12-18T09:30:05.250Z", Qt::ISODateWithMs));
    // Nobody but the owner may read, write or enter.
    constexpr int GROUP_AND_OTHERS = 0x0077;
    EXPECT_EQ(QFile::permissions(folder()) & GROUP_AND_OTHERS, 0);
    EXPECT_EQ(QFile::permissions(made.audio_path) & GROUP_AND_OTHERS, 0);
    EXPECT_EQ(QFile::permissions(made.audio_path.chopped(4) + ".json") & GROUP_AND_OTHERS, 0);
    EXPECT_TRUE(made.id.startsWith("20261218-093005250-")) << made.id.toStdString();

    std::optional<StoredRecording> found = store_.find(made.id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->state, RecordingState::recording);
    EXPECT_EQ(found->started, made.started);
    EXPECT_EQ(found->samples, 0U);

    EXPECT_TRUE(store_.set_state(made.id, RecordingState::failed, "the worker crashed"));
    found = store_.find(made.id);
    EXPECT_EQ(found->state, RecordingState::failed);
    EXPECT_EQ(found->error, "the worker crashed");

    store_.remove(made.id);
    EXPECT_TRUE(store_.list().empty());
    EXPECT_FALSE(QFileInfo::exists(made.audio_path));
    EXPECT_FALSE(store_.set_state(made.id, RecordingState::delivered));
}

TEST_F(RecordingStoreTest, OnlyRecordingsWithoutTheirTextAreUnfinished) {
    const struct {
        RecordingState state;
        bool unfinished;
    } cases[] = {
        {RecordingState::recording, true},  {RecordingState::transcribing, true},
        {RecordingState::failed, true},     {RecordingState::delivered, false},
        {RecordingState::cancelled, false},
    };
    for (const auto &test : cases) {
        EXPECT_EQ(is_unfinished(test.state), test.unfinished) << static_cast<int>(test.state);
    }
}

// A writer killed at any byte leaves a file whose whole samples all read back.
TEST_F(RecordingStoreTest, AFileCutAtAnyByteReadsItsWholeSamples) {
    const StoredRecording made = made_with(50);
    const audio::Samples whole = store_.read(made.id, 1000);
    ASSERT_EQ(whole.size(), 50U);
    EXPECT_EQ(store_.read(made.id, 10).size(), 10U) << "the limit holds";
    EXPECT_NEAR(whole[42], 0.42F, 1.0F / 16000);
    for (qint64 length = WAV_HEADER_BYTES + 100; length >= 0; --length) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(QFile::resize(made.audio_path, length));
        const std::size_t expected =
            length <= WAV_HEADER_BYTES ? 0
                                       : static_cast<std::size_t>((length - WAV_HEADER_BYTES) / 2);
        const audio::Samples read = store_.read(made.id, 1000);
        ASSERT_EQ(read.size(), expected);
        EXPECT_EQ(store_.find(made.id)->samples, expected);
        if (!read.empty()) {
            EXPECT_EQ(read,
                      audio::Samples(whole.begin(), whole.begin() + static_cast<long>(expected)));
        }
    }
}

// Only files named as the store names them count; nothing outside the folder is read or removed.
TEST_F(RecordingStoreTest, StrangeFilesAndNamesAreLeftAlone) {
    const StoredRecording kept = made_with(10);
    const auto write = [this](const QString &name, const QByteArray &contents) {
        QFile file(folder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    };
    write("notes.json", R"({"started":"2026-12-18T09:30:05Z","state":"failed"})");
    write("20261218-093005250-0000000g.json",
          R"({"started":"2026-12-18T09:30:05Z","state":"failed"})");
    write("20261218-093005250-12345678.json", "not json");
    write("20261218-093005250-87654321.json",
          R"({"started":"2026-12-18T09:30:05Z","state":"lost"})");
    write("20261218-093005250-11111111.json", R"({"started":"yesterday","state":"failed"})");
    write("outside.wav", "RIFF");

    const std::vector<StoredRecording> listed = store_.list();
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(listed.front().id, kept.id);

    for (const QString id : {"../outside", "../../etc/passwd", "notes", ""}) {
        EXPECT_TRUE(store_.read(id, 100).empty()) << id.toStdString();
        store_.remove(id);
    }
    EXPECT_TRUE(QFileInfo::exists(folder() + "/outside.wav"));
    EXPECT_TRUE(QFileInfo::exists(folder() + "/notes.json"));
}

TEST_F(RecordingStoreTest, AFolderThatCannotBeMadeIsAnError) {
    QFile blocker(dir_.filePath("state"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(store_.create(QDateTime::currentDateTimeUtc()), std::runtime_error);
}

}  // namespace
}  // namespace dikto::recordings
