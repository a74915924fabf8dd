// SPDX-License-Identifier: MIT
// Overhead of transcribing an audio file through the dictation service (FFmpeg decoding into the
// worker, the engine cache, the final text) over running `ffmpeg` to a raw file and the engine
// alone on the same samples. A 60 s MP3 of real speech, a generated tiny-shaped model, the
// configured thread count on both sides, alternated in one run. Target: service time / direct time
// at most 1.05.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/dictation/dictation_service.h"
#include "core/engines/whisper_cpp_engine.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

#include <whisper.h>
#include "bench_statistics.h"

namespace {

constexpr int ROUNDS = 3;
const QString MODEL_ID = QStringLiteral("test-tiny");

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The fastest run is the one least disturbed by other work on the machine.
using dikto::benchmarks::fastest;

bool run_ffmpeg(const QStringList &arguments) {
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

}  // namespace

int main(int argc, char *argv[]) {
    using namespace dikto;
    QCoreApplication app(argc, argv);
    whisper_log_set([](ggml_log_level, const char *, void *) {}, nullptr);
    const testing::TempHome home;
    SettingsService settings(home.path() + QStringLiteral("/config/dikto/config.json"));
    settings.setSoundCues(false);
    settings.setNotificationsEnabled(false);
    settings.setTranscriptionMode(QStringLiteral("batch"));
    const QString models_dir = models::models_dir(settings.models_dir_value());
    testing::install_random_test_model(models_dir, models::user_catalog_path(), MODEL_ID,
                                       testing::ModelShape::Tiny);

    const QString mp3 = home.path() + QStringLiteral("/speech.mp3");
    const QString raw = home.path() + QStringLiteral("/speech.f32");
    if (!run_ffmpeg({"-v", "error", "-stream_loop", "-1", "-i", testing::jfk_wav_path(), "-t", "60",
                     mp3})) {
        std::fprintf(stderr, "ffmpeg could not make the 60 s file\n");
        return 1;
    }

    AppController controller;
    DictationService service(&controller, &settings);
    engines::WhisperCppEngine engine(models_dir + QLatin1Char('/') + MODEL_ID + ".bin",
                                     settings.stt_threads_value());
    engine.load();

    std::vector<double> service_times;
    std::vector<double> direct_times;
    const auto run_service = [&] {
        const Clock::time_point start = Clock::now();
        service.transcribeAudioFile(mp3);
        testing::wait_until([&] { return controller.state() != "transcribing"; },
                            std::chrono::minutes(10), std::chrono::milliseconds(1));
        service_times.push_back(seconds_since(start));
    };
    const auto run_direct = [&] {
        const Clock::time_point start = Clock::now();
        run_ffmpeg({"-y", "-v", "error", "-i", mp3, "-f", "f32le", "-acodec", "pcm_f32le", "-ac",
                    "1", "-ar", "16000", raw});
        QFile file(raw);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        std::vector<float> samples(std::size_t(bytes.size()) / sizeof(float));
        std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
        engine.transcribe(samples, QStringLiteral("en"), [](const engines::Segment &) {});
        direct_times.push_back(seconds_since(start));
    };
    // The first round loads the service's cached engine; it is not counted.
    run_service();
    service_times.clear();
    // Alternating which goes first keeps a drift in machine load from favouring either side.
    for (int round = 0; round < ROUNDS; ++round) {
        if (round % 2 == 0) {
            run_service();
            run_direct();
        } else {
            run_direct();
            run_service();
        }
    }
    service.shutdown();

    const double ratio = fastest(service_times) / fastest(direct_times);
    std::printf(
        "file transcription overhead: service %.3f s, ffmpeg to a file plus the engine "
        "%.3f s (60 s file, fastest of %d), ratio %.3f (target <= 1.05: %s)\n",
        fastest(service_times), fastest(direct_times), ROUNDS, ratio,
        ratio <= 1.05 ? "met" : "missed");
    return 0;
}
