// Latency from stopping a dictation to its final text, with the model loaded while the user was
// still speaking, divided by a cold run of the same work (model load plus decoding) in the same
// run; for a 5 s and a 30 s utterance (target for 5 s: at most 0.6). Drives a dikto process with
// a private home, a virtual microphone and a generated model, offscreen.
// Usage: dictation_latency_bench <dikto>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include "app_session.h"
#include "core/engines/whisper_cpp_engine.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "tests/support/temp_home.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

namespace {

using dikto::bench::number_after;

constexpr double TARGET_RATIO_5_S = 0.6;
const QString MODEL_ID = QStringLiteral("bench-tiny");
const QString LANGUAGE = QStringLiteral("sv");

struct ColdRun {
    double load_seconds = 0;
    double decode_seconds = 0;
};

ColdRun cold_run(const QString &model_path, const std::vector<float> &utterance) {
    dikto::engines::WhisperCppEngine engine(model_path);
    QElapsedTimer timer;
    timer.start();
    engine.load();
    ColdRun run;
    run.load_seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    engine.transcribe(utterance, LANGUAGE);
    run.decode_seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return run;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: dictation_latency_bench <dikto>\n");
        return 2;
    }
    const QString dikto_program = QString::fromLocal8Bit(argv[1]);

    dikto::testing::TempHome home;
    dikto::testing::VirtualMicrophone microphone;
    if (!microphone.running()) {
        std::fprintf(stderr, "no virtual microphone: %s\n", qPrintable(microphone.error()));
        return 1;
    }
    dikto::testing::install_tiny_test_model(dikto::models::models_dir(),
                                            dikto::models::user_catalog_path(), MODEL_ID);
    const QString model_path = dikto::models::models_dir() + QLatin1Char('/') + MODEL_ID + ".bin";

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/bench-bus"));
    QProcess dikto;
    dikto.setProcessEnvironment(environment);
    dikto.setStandardErrorFile(QProcess::nullDevice());
    dikto.start(dikto_program, {});
    const auto log = [&] { return dikto::bench::read_text(home.log_file()); };
    dikto::bench::wait_for([&] { return log().contains(QStringLiteral("starting")); });
    QThread::msleep(500);

    QTemporaryDir work;
    bool target_met = false;
    for (const int seconds : {5, 30}) {
        int sample_rate = 0;
        const std::vector<float> utterance = dikto::bench::speech_of_length(seconds, &sample_rate);
        const QString clip = work.filePath(QStringLiteral("utterance-%1.wav").arg(seconds));
        dikto::testing::write_wav(clip, utterance, sample_rate);
        const int finished_before = log().count(QStringLiteral("transcription_complete"));

        dikto::bench::run_toggle(dikto_program, environment);
        microphone.play(clip);
        const qint64 stop_ms = QDateTime::currentMSecsSinceEpoch();
        dikto::bench::run_toggle(dikto_program, environment);
        const bool finished = dikto::bench::wait_for(
            [&] { return log().count(QStringLiteral("transcription_complete")) > finished_before; },
            300'000);
        const double warm =
            static_cast<double>(QDateTime::currentMSecsSinceEpoch() - stop_ms) / 1000.0;
        if (!finished) {
            std::fprintf(stderr, "%d s utterance: no transcription\n", seconds);
            return 1;
        }
        const QString line =
            dikto::bench::last_line_with(log(), QStringLiteral("transcription_complete"));
        const ColdRun cold = cold_run(model_path, utterance);
        const double ratio = warm / (cold.load_seconds + cold.decode_seconds);
        if (seconds == 5) {
            target_met = ratio <= TARGET_RATIO_5_S;
        }
        std::printf(
            "%d s utterance: stop -> final text %.3f s with the model prewarmed; cold "
            "load + decode %.3f s (load %.3f s, decode %.3f s); ratio %.2f\n",
            seconds, warm, cold.load_seconds + cold.decode_seconds, cold.load_seconds,
            cold.decode_seconds, ratio);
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
    dikto.terminate();
    dikto.waitForFinished(5000);
    return 0;
}
