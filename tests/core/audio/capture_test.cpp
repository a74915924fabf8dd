#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio/audio_recorder.h"
#include "core/audio/conversion.h"
#include "core/audio/devices.h"
#include "tests/core/audio/capture_probe.h"
#include "tests/support/app_process.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"

namespace dikto::audio {
namespace {

// Start and end, in seconds, of the stretch whose 32 ms windows are louder than the gate.
std::pair<double, double> loud_span(const std::vector<float> &samples, double gate) {
    constexpr std::size_t window = 512;
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        if (root_mean_square({samples.data() + start, window}) >= gate) {
            first = first.value_or(start);
            last = start + window;
        }
    }
    return {static_cast<double>(first.value_or(0)) / TARGET_RATE,
            static_cast<double>(last) / TARGET_RATE};
}

TEST(CaptureTest, RecordsRealSpeechFromAnAudioServerAs16kMono) {
    const testing::WavAudio speech = testing::read_wav(testing::jfk_wav_path());
    ASSERT_EQ(speech.sample_rate, 16000) << testing::jfk_wav_path().toStdString();
    testing::VirtualMicrophone microphone;
    ASSERT_TRUE(microphone.running()) << microphone.error().toStdString();

    const AudioStatus status = probe_audio();
    EXPECT_TRUE(status.available) << status.detail.toStdString();
    EXPECT_TRUE(status.detail.startsWith("PortAudio V19")) << status.detail.toStdString();
    const std::vector<AudioDevice> devices = list_input_devices();
    EXPECT_TRUE(std::any_of(devices.begin(), devices.end(),
                            [](const AudioDevice &device) { return device.is_default; }));

    AudioRecorder recorder;
    testing::CaptureProbe probe(recorder);
    ASSERT_TRUE(recorder.start(QStringLiteral("default")));
    // The server hands the first audio over with a delay; speech must not start before capture.
    ASSERT_TRUE(testing::wait_until([&] { return probe.frames.size() > 10; }));
    ASSERT_TRUE(microphone.play(testing::jfk_wav_path()));
    testing::wait_until([] { return false; }, std::chrono::milliseconds(2500));
    const Samples utterance = recorder.stop();
    EXPECT_EQ(probe.levels.back(), 0.0F) << "stop announces a silent meter";

    const auto announced = [&] {
        std::size_t samples = 0;
        for (const Samples &frame : probe.frames) {
            samples += frame.size();
        }
        return samples;
    };
    EXPECT_TRUE(testing::wait_until([&] { return announced() == utterance.size(); }))
        << "every block of the utterance was also announced, once";
    const auto [speech_start, speech_end] = loud_span(speech.samples, 0.02);
    const auto [captured_start, captured_end] = loud_span(utterance, 0.02);
    EXPECT_NEAR(captured_end - captured_start, speech_end - speech_start, 0.1)
        << "speech lasts as long in the capture as in the file";
    EXPECT_GT(probe.loudest(), 0.3F);
    EXPECT_NEAR(root_mean_square(utterance), root_mean_square(speech.samples), 0.03);
}

TEST(CaptureTest, WithoutAnAudioServerTheProbeSaysWhyAndStartFails) {
    testing::NoAudioServer no_server;

    EXPECT_EQ(probe_audio(), (AudioStatus{false, QStringLiteral("no input devices found")}));

    AudioRecorder recorder;
    QSignalSpy errors(&recorder, &AudioRecorder::errorOccurred);
    EXPECT_FALSE(recorder.start());
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("No microphone found"));
}

TEST(CaptureTest, AServerThatDiesMidSpeechHandsOverTheSpeechBeforeItAndCaptureCanResume) {
    AudioRecorder recorder;
    QSignalSpy errors(&recorder, &AudioRecorder::errorOccurred);
    QSignalSpy stopped(&recorder, &AudioRecorder::stopped);
    {
        testing::VirtualMicrophone microphone;
        ASSERT_TRUE(microphone.running()) << microphone.error().toStdString();
        testing::CaptureProbe probe(recorder);
        ASSERT_TRUE(recorder.start());
        ASSERT_TRUE(testing::wait_until([&] { return probe.frames.size() > 10; }));
        const std::size_t frames_before_speech = probe.frames.size();
        microphone.play_async(testing::jfk_wav_path());
        // Six seconds of the speech reach the recorder, then the server dies.
        ASSERT_TRUE(testing::wait_until(
            [&] {
                std::size_t samples = 0;
                for (std::size_t i = frames_before_speech; i < probe.frames.size(); ++i) {
                    samples += probe.frames[i].size();
                }
                return samples >= 6 * TARGET_RATE;
            },
            std::chrono::seconds(20)));

        microphone.kill_server();
        ASSERT_TRUE(testing::wait_until([&] { return stopped.count() == 1; }));
        EXPECT_EQ(errors.count(), 1);
        EXPECT_FALSE(recorder.is_recording());
    }
    const auto utterance = stopped.at(0).at(0).value<Samples>();
    const auto [speech_start, speech_end] = loud_span(utterance, 0.02);
    EXPECT_GT(speech_end - speech_start, 3.0) << "the speech before the kill is in the recording";
    EXPECT_GT(root_mean_square(utterance), 0.02);

    testing::VirtualMicrophone restarted;
    ASSERT_TRUE(restarted.running()) << restarted.error().toStdString();
    testing::CaptureProbe probe(recorder);
    ASSERT_TRUE(recorder.start());
    EXPECT_TRUE(testing::wait_until([&] { return probe.frames.size() > 3; }));
    recorder.stop();
}

}  // namespace
}  // namespace dikto::audio
