#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/audio/audio_recorder.h"
#include "core/audio/conversion.h"
#include "core/vad/frame_buffer.h"
#include "core/vad/onnx_runtime.h"
#include "core/vad/silence_auto_stop.h"
#include "core/vad/silero_vad.h"
#include "core/vad/vad_backend.h"
#include "tests/core/vad/vad_test_files.h"
#include "tests/support/app_process.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"

namespace dikto::vad {
namespace {

// Frames after the last one the detector takes for speech; absent when it hears none.
std::optional<std::size_t> frames_after_speech(VadBackend &detector,
                                               const audio::Samples &samples) {
    FrameBuffer frames;
    std::optional<std::size_t> after;
    for (const audio::Samples &frame : frames.push(samples)) {
        if (detector.prob(frame) >= 0.5F) {
            after = 0;
        } else if (after) {
            ++*after;
        }
    }
    return after;
}

TEST(AutoStopCaptureTest, ARealRecordingStopsAfterTheConfiguredSilenceFollowingSpeech) {
    // "And so my fellow Americans", then the recording hears only silence.
    const testing::WavAudio speech = testing::read_wav(testing::jfk_wav_path());
    ASSERT_EQ(speech.sample_rate, 16000);
    QTemporaryDir dir;
    const QString phrase = dir.filePath(QStringLiteral("phrase.wav"));
    ASSERT_TRUE(testing::write_wav(
        phrase, {speech.samples.begin(), speech.samples.begin() + speech.sample_rate * 23 / 10},
        speech.sample_rate));
    testing::VirtualMicrophone microphone;
    ASSERT_TRUE(microphone.running()) << microphone.error().toStdString();

    constexpr double silence_seconds = 1.0;
    SileroVad detector(testing::pinned_silero_model(),
                       OnnxRuntime::load({testing::pinned_onnxruntime_library()}));
    FrameBuffer frames;
    SilenceAutoStop auto_stop(silence_seconds);
    audio::AudioRecorder recorder;
    QSignalSpy stopped(&recorder, &audio::AudioRecorder::stopped);
    int blocks = 0;
    QObject::connect(&recorder, &audio::AudioRecorder::frameCaptured, &recorder,
                     [&](const audio::Samples &block) {
                         ++blocks;
                         if (!recorder.is_recording()) {
                             return;  // queued before the stop
                         }
                         for (const audio::Samples &frame : frames.push(block)) {
                             if (auto_stop.feed(detector.prob(frame))) {
                                 recorder.stop();
                                 return;
                             }
                         }
                     });

    ASSERT_TRUE(recorder.start());
    ASSERT_TRUE(testing::wait_until([&] { return blocks > 10; }));
    microphone.play_async(phrase);
    ASSERT_TRUE(testing::wait_until([&] { return stopped.count() == 1; }, std::chrono::seconds(20)))
        << "the recording did not stop by itself";

    const auto utterance = stopped.at(0).at(0).value<audio::Samples>();
    EXPECT_GT(audio::root_mean_square(utterance), 0.02) << "the speech is in the recording";
    // A fresh detector sees the same frames; the stop came once the silence after the last
    // speech reached the limit (32 frames of 32 ms for one second), not earlier.
    detector.reset();
    const std::optional<std::size_t> silent_frames = frames_after_speech(detector, utterance);
    ASSERT_TRUE(silent_frames.has_value()) << "no speech detected in the recording";
    EXPECT_GE(*silent_frames, 32U);
    EXPECT_LT(*silent_frames * FRAME_SECONDS, silence_seconds + 2.0);
}

}  // namespace
}  // namespace dikto::vad
