#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/audio/audio_recorder.h"
#include "tests/core/audio/fake_audio_system.h"
#include "tests/support/app_process.h"

namespace dikto::audio {
namespace {

class AudioRecorderTest : public ::testing::Test {
protected:
    AudioRecorderTest() {
        system_.devices = {{0, QStringLiteral("Built-in Audio"), 48000, true},
                           {3, QStringLiteral("USB Headset"), 44100, false}};
    }

    testing::FakeAudioSystem system_;
    AudioRecorder recorder_{&system_};
};

TEST_F(AudioRecorderTest, FeedConvertsAStereo48kBlockToMono16k) {
    std::vector<float> stereo(480 * 2);
    for (std::size_t frame = 0; frame < 480; ++frame) {
        stereo[2 * frame] = static_cast<float>(frame) / 480.0F;
        stereo[2 * frame + 1] = -0.25F;
    }
    QSignalSpy frames(&recorder_, &AudioRecorder::frameCaptured);
    QSignalSpy levels(&recorder_, &AudioRecorder::levelChanged);

    recorder_.feed(stereo, 48000, 2);

    ASSERT_EQ(frames.count(), 1);
    const auto block = frames.at(0).at(0).value<Samples>();
    ASSERT_EQ(block.size(), 160U);
    EXPECT_EQ(block.front(), (stereo[0] + stereo[1]) / 2.0F);
    EXPECT_EQ(block.back(), (stereo[958] + stereo[959]) / 2.0F);
    ASSERT_EQ(levels.count(), 1);
    EXPECT_GT(levels.at(0).at(0).toFloat(), 0.0F);
}

TEST_F(AudioRecorderTest, DeviceRatesAllBecome16kWithTheRightDuration) {
    ASSERT_TRUE(recorder_.start());
    const int rates[] = {8000, 16000, 44100, 48000, 96000};
    std::size_t expected = 0;
    for (const int rate : rates) {
        // Ten 100 ms blocks at the device rate make one second.
        const std::vector<float> block(static_cast<std::size_t>(rate / 10), 0.1F);
        for (int i = 0; i < 10; ++i) {
            recorder_.feed(block, rate);
        }
        expected += 16000;
    }
    const Samples utterance = recorder_.stop();
    EXPECT_EQ(utterance.size(), expected);
    for (const float sample : utterance) {
        ASSERT_FLOAT_EQ(sample, 0.1F);
    }
}

TEST_F(AudioRecorderTest, A16kBlockPassesUnchanged) {
    const std::vector<float> block = {0.1F, -0.2F, 0.3F, -0.4F};
    QSignalSpy frames(&recorder_, &AudioRecorder::frameCaptured);
    recorder_.feed(block, 16000);
    EXPECT_EQ(frames.at(0).at(0).value<Samples>(), block);
}

TEST_F(AudioRecorderTest, StartOpensTheDeviceAtItsOwnRateAndStopHandsOverTheUtterance) {
    QSignalSpy started(&recorder_, &AudioRecorder::started);
    QSignalSpy stopped(&recorder_, &AudioRecorder::stopped);
    QSignalSpy levels(&recorder_, &AudioRecorder::levelChanged);

    ASSERT_TRUE(recorder_.start(QStringLiteral("USB Headset")));
    EXPECT_TRUE(recorder_.start(QStringLiteral("USB Headset")));
    EXPECT_EQ(system_.streams_opened, 1);
    EXPECT_EQ(system_.opened_device->id, 3);
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(recorder_.is_recording());

    system_.deliver_block(std::vector<float>(441, 0.5F));
    system_.deliver_block(std::vector<float>(441, -0.5F));
    const Samples utterance = recorder_.stop();

    EXPECT_EQ(system_.streams_closed, 1);
    EXPECT_FALSE(recorder_.is_recording());
    ASSERT_EQ(utterance.size(), 320U);
    EXPECT_EQ(utterance.front(), 0.5F);
    EXPECT_EQ(utterance.back(), -0.5F);
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_EQ(stopped.at(0).at(0).value<Samples>(), utterance);
    EXPECT_EQ(levels.last().at(0).toFloat(), 0.0F);
}

TEST_F(AudioRecorderTest, EachRecordingStartsWithAnEmptyBuffer) {
    recorder_.feed(std::vector<float>(160, 0.3F), 16000);
    ASSERT_TRUE(recorder_.start());
    system_.deliver_block(std::vector<float>(480, 0.1F));
    EXPECT_EQ(recorder_.stop().size(), 160U);
    EXPECT_TRUE(recorder_.stop().empty());
}

TEST_F(AudioRecorderTest, StopWithoutStartReturnsNothingAndEmitsNothing) {
    QSignalSpy stopped(&recorder_, &AudioRecorder::stopped);
    QSignalSpy levels(&recorder_, &AudioRecorder::levelChanged);
    EXPECT_TRUE(recorder_.stop().empty());
    EXPECT_EQ(stopped.count(), 0);
    EXPECT_EQ(levels.count(), 0);
}

TEST_F(AudioRecorderTest, FailuresToStartAreReportedAndLeaveNoStream) {
    struct Case {
        std::vector<AudioDevice> devices;
        std::optional<std::string> open_error;
        QString expected_message;
    };
    const Case cases[] = {
        {{}, std::nullopt, QStringLiteral("No microphone found")},
        {system_.devices, std::string("Device unavailable"), QStringLiteral("Device unavailable")},
    };
    for (const Case &test_case : cases) {
        testing::FakeAudioSystem system;
        system.devices = test_case.devices;
        system.open_error = test_case.open_error;
        AudioRecorder recorder(&system);
        QSignalSpy errors(&recorder, &AudioRecorder::errorOccurred);
        QSignalSpy started(&recorder, &AudioRecorder::started);

        EXPECT_FALSE(recorder.start());

        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.at(0).at(0).toString(), test_case.expected_message);
        EXPECT_EQ(started.count(), 0);
        EXPECT_FALSE(recorder.is_recording());
        EXPECT_EQ(system.streams_opened, 0);
    }
}

TEST_F(AudioRecorderTest, AStreamThatDiesIsReportedHandsOverItsAudioAndCanStartAgain) {
    QSignalSpy errors(&recorder_, &AudioRecorder::errorOccurred);
    QSignalSpy stopped(&recorder_, &AudioRecorder::stopped);
    QSignalSpy levels(&recorder_, &AudioRecorder::levelChanged);
    ASSERT_TRUE(recorder_.start());
    system_.deliver_block(std::vector<float>(480, 0.1F));
    system_.deliver_block(std::vector<float>(480, 0.2F));

    system_.end_stream();
    ASSERT_TRUE(testing::wait_until([&] { return stopped.count() == 1; }));

    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.at(0).at(0).toString().startsWith("The microphone stopped delivering"));
    const auto utterance = stopped.at(0).at(0).value<Samples>();
    ASSERT_EQ(utterance.size(), 320U) << "what was captured before the end is kept";
    EXPECT_FLOAT_EQ(utterance.front(), 0.1F);
    EXPECT_FLOAT_EQ(utterance.back(), 0.2F);
    EXPECT_EQ(levels.last().at(0).toFloat(), 0.0F);
    EXPECT_FALSE(recorder_.is_recording());
    EXPECT_EQ(system_.streams_closed, 1);
    EXPECT_TRUE(recorder_.stop().empty()) << "the audio is handed over once";

    ASSERT_TRUE(recorder_.start());
    EXPECT_EQ(system_.streams_opened, 2);
    EXPECT_TRUE(recorder_.stop().empty());
}

TEST_F(AudioRecorderTest, AReceiverOfTheErrorCanTakeTheAudioAtOnce) {
    Samples taken;
    QObject::connect(&recorder_, &AudioRecorder::errorOccurred, &recorder_,
                     [&] { taken = recorder_.stop(); });
    QSignalSpy stopped(&recorder_, &AudioRecorder::stopped);
    ASSERT_TRUE(recorder_.start());
    system_.deliver_block(std::vector<float>(480, 0.1F));

    system_.end_stream();
    ASSERT_TRUE(testing::wait_until([&] { return stopped.count() == 1; }));
    QCoreApplication::processEvents();

    EXPECT_EQ(taken.size(), 160U);
    EXPECT_EQ(stopped.count(), 1) << "one stop, not a second empty one";
    EXPECT_EQ(system_.streams_closed, 1);
}

}  // namespace
}  // namespace dikto::audio
