// Overhead of WhisperCppEngine over a direct whisper_full call: the same generated tiny-shaped
// model file, the same audio (jfk.wav) and the same thread count, alternated in one run.
// Target: engine time / direct time at most 1.03.

#include "core/engines/whisper_cpp_engine.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <whisper.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
#include "bench_statistics.h"

namespace {

constexpr int THREADS = 2;
constexpr int ROUNDS = 4;

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The fastest run is the one least disturbed by other work on the machine.
using dikto::benchmarks::fastest;

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString model = dir.filePath(QStringLiteral("tiny-random.bin"));
    dikto::testing::write_random_whisper_model(model, dikto::testing::ModelShape::Tiny,
                                               dikto::testing::ModelWeights::Random);
    const std::vector<float> audio =
        dikto::testing::read_wav(dikto::testing::jfk_wav_path()).samples;

    dikto::engines::WhisperCppEngine engine(model, THREADS);
    engine.load();

    whisper_log_set([](ggml_log_level, const char *, void *) {}, nullptr);
    whisper_context *context = whisper_init_from_file_with_params(model.toUtf8().constData(),
                                                                  whisper_context_default_params());
    whisper_full_params params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.n_threads = THREADS;
    params.print_realtime = false;
    params.print_progress = false;
    params.language = "en";

    std::vector<double> engine_times;
    std::vector<double> direct_times;
    auto run_engine = [&] {
        const Clock::time_point start = Clock::now();
        engine.transcribe(audio, QStringLiteral("en"), [](const dikto::engines::Segment &) {});
        engine_times.push_back(seconds_since(start));
    };
    auto run_direct = [&] {
        const Clock::time_point start = Clock::now();
        whisper_full(context, params, audio.data(), static_cast<int>(audio.size()));
        direct_times.push_back(seconds_since(start));
    };
    // Alternating which goes first keeps a drift in machine load from favouring either side.
    for (int round = 0; round < ROUNDS; ++round) {
        if (round % 2 == 0) {
            run_engine();
            run_direct();
        } else {
            run_direct();
            run_engine();
        }
    }
    whisper_free(context);

    const double ratio = fastest(engine_times) / fastest(direct_times);
    std::printf(
        "engine overhead: engine %.3f s, direct whisper_full %.3f s (fastest of %d), "
        "ratio %.3f (target <= 1.03: %s)\n",
        fastest(engine_times), fastest(direct_times), ROUNDS, ratio,
        ratio <= 1.03 ? "met" : "missed");
    return 0;
}
