// Latency from stopping a dictation to its final text, with the model loaded while the user was
// still speaking, divided by a cold run of the same work (model load plus decoding) in the same
// run; for a 5 s and a 30 s utterance (target for 5 s: at most 0.6). Drives a dikto process with
// a private home, a virtual microphone and a generated model, offscreen. The cold run's decoding
// is the app's own on the recording (its inference time): a random-weight model decodes for as
// long as the exact samples make it, and the recording differs slightly from the played clip.
// Usage: dictation_latency_bench <dikto>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "app_session.h"
#include "core/engines/whisper_cpp_engine.h"
#include "tests/support/wav_file.h"

namespace {

using dikto::bench::number_after;

constexpr double TARGET_RATIO_5_S = 0.6;

double cold_load_seconds(const QString &model_path) {
    dikto::engines::WhisperCppEngine engine(model_path);
    QElapsedTimer timer;
    timer.start();
    engine.load();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: dictation_latency_bench <dikto>\n");
        return 2;
    }
    dikto::bench::AppSession session;
    if (!session.ready()) {
        std::fprintf(stderr, "no virtual microphone: %s\n", qPrintable(session.error()));
        return 1;
    }
    QProcessEnvironment offscreen;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    session.start(QString::fromLocal8Bit(argv[1]), offscreen);

    QTemporaryDir work;
    bool target_met = false;
    for (const int seconds : {5, 30}) {
        int sample_rate = 0;
        const std::vector<float> utterance = dikto::bench::speech_of_length(seconds, &sample_rate);
        const QString clip = work.filePath(QStringLiteral("utterance-%1.wav").arg(seconds));
        dikto::testing::write_wav(clip, utterance, sample_rate);
        const int finished_before = session.log().count(QStringLiteral("transcription_complete"));

        session.toggle();
        session.microphone().play(clip);
        const qint64 stop_ms = QDateTime::currentMSecsSinceEpoch();
        session.toggle();
        const bool finished = dikto::bench::wait_for(
            [&] {
                return session.log().count(QStringLiteral("transcription_complete")) >
                       finished_before;
            },
            std::chrono::minutes(5));
        const double warm =
            static_cast<double>(QDateTime::currentMSecsSinceEpoch() - stop_ms) / 1000.0;
        if (!finished) {
            std::fprintf(stderr, "%d s utterance: no transcription\n", seconds);
            return 1;
        }
        const QString line =
            dikto::bench::last_line_with(session.log(), QStringLiteral("transcription_complete"));
        const double load = cold_load_seconds(session.model_path());
        const double decode = number_after(line, QStringLiteral("inference_seconds"));
        const double ratio = warm / (load + decode);
        if (seconds == 5) {
            target_met = ratio <= TARGET_RATIO_5_S;
        }
        std::printf(
            "%d s utterance: stop -> final text %.3f s with the model prewarmed; cold "
            "%.3f s (model load %.3f s + decoding %.3f s); ratio %.2f\n",
            seconds, warm, load + decode, load, decode, ratio);
        std::printf(
            "  breakdown: model_load %.2f s, engine_wait %.2f s, inference %.2f s, "
            "pipeline %.2f s, chunks %.0f\n",
            number_after(line, QStringLiteral("model_load_seconds")),
            number_after(line, QStringLiteral("engine_wait_seconds")),
            number_after(line, QStringLiteral("inference_seconds")),
            number_after(line, QStringLiteral("pipeline_seconds")),
            number_after(line, QStringLiteral("chunks")));
    }
    std::printf("target for 5 s: ratio at most %.1f -> %s\n", TARGET_RATIO_5_S,
                target_met ? "met" : "NOT met");
    return 0;
}
