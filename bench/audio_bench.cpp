// CPU cost of the capture path and of voice activity detection, as a fraction of one core per
// second of audio (the "core_fraction" counter: CPU seconds spent per second of audio).
//
//   build/bin/audio_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "core/audio/audio_recorder.h"
#include "core/recordings/recording_keeper.h"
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

double process_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Ten seconds of 48 kHz stereo capture fed in real time, 10 ms blocks as PipeWire delivers
// them, with (argument 1) or without (0) the recording kept on disk: the writer's conversion,
// writes and flushes to the disk four times a second follow the clock, not the audio, so only a
// paced run shows their share. The counter is CPU seconds of the whole process per second.
void BM_RealTimeCaptureKeptOnDisk(benchmark::State &state) {
    constexpr std::size_t frames = 480;
    constexpr int seconds = 10;
    const std::vector<float> block = test_signal(frames, 2, kDeviceRate);
    QTemporaryDir folder;
    double core_fraction_seen = 0;
    for (auto _ : state) {
        AudioRecorder recorder;
        dikto::recordings::RecordingKeeper keeper(folder.path());
        const QString id = state.range(0) == 1 ? keeper.begin(&recorder) : QString();
        const double cpu_before = process_cpu_seconds();
        auto next = std::chrono::steady_clock::now();
        for (int index = 0; index < seconds * 100; ++index) {
            recorder.feed(block, static_cast<int>(kDeviceRate), 2);
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
        }
        keeper.end_capture(id);
        benchmark::DoNotOptimize(recorder.stop());
        core_fraction_seen = (process_cpu_seconds() - cpu_before) / seconds;
        const auto kept = keeper.store().find(id);
        if (!id.isEmpty() && (!kept || kept->samples + dikto::audio::TARGET_RATE / 2 <
                                           seconds * dikto::audio::TARGET_RATE)) {
            state.SkipWithError("the recording did not reach the disk");
        }
        keeper.discard(id);
    }
    state.counters["core_fraction"] = core_fraction_seen;
}
// What keeping a recording costs the GUI thread over its life: the files made at the start, and
// the sidecar replaced (and flushed to the disk) at each change of state.
void BM_KeptRecordingLifeOnTheGuiThread(benchmark::State &state) {
    QTemporaryDir folder;
    AudioRecorder recorder;
    dikto::recordings::RecordingKeeper keeper(folder.path());
    for (auto _ : state) {
        const QString id = keeper.begin(&recorder);
        keeper.end_capture(id);
        keeper.transcribing(id);
        keeper.delivered(id);
    }
}
BENCHMARK(BM_KeptRecordingLifeOnTheGuiThread)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_RealTimeCaptureKeptOnDisk)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime();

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

// The recording writer's thread runs an event loop, which needs the application object.
int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
