// CPU cost of the capture path and of voice activity detection, as a fraction of one core per
// second of audio (the "core_fraction" counter: CPU seconds spent per second of audio).
//
//   build/bin/audio_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/audio/audio_recorder.h"
#include "core/vad/amplitude_vad.h"
#include "core/vad/frame_buffer.h"
#include "core/vad/onnx_runtime.h"
#include "core/vad/silero_vad.h"
#include "tests/core/vad/vad_test_files.h"

namespace {

using dikto::audio::AudioRecorder;

constexpr double kDeviceRate = 48000.0;

// A voice-like test signal: a few harmonics with a slow amplitude swing and a little noise.
std::vector<float> test_signal(std::size_t samples, int channels, double rate) {
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0F, 0.01F);
    std::vector<float> signal(samples * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double envelope = 0.5 + 0.5 * std::sin(2 * M_PI * 3 * t);
        const double voice = 0.2 * std::sin(2 * M_PI * 180 * t) +
                             0.1 * std::sin(2 * M_PI * 360 * t) +
                             0.05 * std::sin(2 * M_PI * 720 * t);
        for (int channel = 0; channel < channels; ++channel) {
            signal[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] =
                static_cast<float>(envelope * voice) + noise(random);
        }
    }
    return signal;
}

benchmark::Counter core_fraction(double audio_seconds_per_iteration) {
    return benchmark::Counter(
        audio_seconds_per_iteration,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the audio callback does for one device block of 48 kHz stereo: mono, resample, meter,
// append and two signal emissions; the utterance is joined at stop once per ten seconds.
void BM_CaptureFeed48kStereo(benchmark::State &state) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    const std::vector<float> block = test_signal(frames, 2, kDeviceRate);
    const auto blocks_per_utterance = static_cast<std::size_t>(10 * kDeviceRate) / frames;
    AudioRecorder recorder;
    std::size_t fed = 0;
    for (auto _ : state) {
        recorder.feed(block, static_cast<int>(kDeviceRate), 2);
        if (++fed % blocks_per_utterance == 0) {
            benchmark::DoNotOptimize(recorder.stop());
        }
    }
    state.counters["core_fraction"] = core_fraction(static_cast<double>(frames) / kDeviceRate);
}
BENCHMARK(BM_CaptureFeed48kStereo)->Arg(256)->Arg(480)->Arg(1024)->MeasureProcessCPUTime();

std::vector<dikto::audio::Samples> speech_frames() {
    dikto::vad::FrameBuffer buffer;
    constexpr int rate = dikto::audio::TARGET_RATE;
    return buffer.push(test_signal(rate * 4, 1, rate));
}

void BM_AmplitudeVadFrame(benchmark::State &state) {
    const std::vector<dikto::audio::Samples> frames = speech_frames();
    dikto::vad::AmplitudeVad vad;
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vad.prob(frames[index++ % frames.size()]));
    }
    state.counters["core_fraction"] = core_fraction(dikto::vad::FRAME_SECONDS);
}
BENCHMARK(BM_AmplitudeVadFrame)->MeasureProcessCPUTime();

// One Silero inference per 32 ms frame, on one thread, with the pinned model and runtime.
void BM_SileroVadFrame(benchmark::State &state) {
    std::unique_ptr<dikto::vad::SileroVad> vad;
    try {
        vad = std::make_unique<dikto::vad::SileroVad>(
            dikto::testing::pinned_silero_model(),
            dikto::vad::OnnxRuntime::load({dikto::testing::pinned_onnxruntime_library()}));
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    const std::vector<dikto::audio::Samples> frames = speech_frames();
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vad->prob(frames[index++ % frames.size()]));
    }
    state.counters["core_fraction"] = core_fraction(dikto::vad::FRAME_SECONDS);
}
BENCHMARK(BM_SileroVadFrame)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
