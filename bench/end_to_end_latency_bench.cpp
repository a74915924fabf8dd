// Latency of one dictation as a user sees it: from the second `dikto --toggle` (stop), pressed
// 0.8 s after the last word, to the final text, and from the final text to the text typed into
// another X11 window, for a 5 s utterance with the model already loaded; next to the engine alone
// on the same audio. Once without decoding during pauses (the behaviour before it) and once with
// it. Runs on the current X display with a private home, a virtual microphone and a base-shaped
// scripted model, which decodes at a real base model's cost.
// Usage: end_to_end_latency_bench <dikto> <text sink>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>

#include "app_session.h"
#include "core/engines/whisper_cpp_engine.h"
#include "core/settings/settings_service.h"
#include "tests/support/text_sink_process.h"
#include "tests/support/wav_file.h"

using dikto::bench::number_after;
using dikto::bench::wait_for;

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: end_to_end_latency_bench <dikto> <text sink>\n");
        return 2;
    }
    const QString sink_program = QString::fromLocal8Bit(argv[2]);
    int sample_rate = 0;
    std::vector<float> utterance = dikto::bench::speech_of_length(5, &sample_rate);
    utterance.resize(utterance.size() + static_cast<std::size_t>(0.8 * sample_rate), 0.0F);
    QTemporaryDir work;
    const QString clip = work.filePath(QStringLiteral("utterance.wav"));
    dikto::testing::write_wav(clip, utterance, sample_rate);
    QProcessEnvironment x11;
    x11.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));

    double engine_only = -1;
    for (const bool live : {false, true}) {
        dikto::bench::AppSession session(dikto::bench::BenchModel::ScriptedBase);
        if (!session.ready()) {
            std::fprintf(stderr, "no virtual microphone: %s\n", qPrintable(session.error()));
            return 1;
        }
        {
            dikto::SettingsService settings{QString()};
            settings.setDecodeWhileSpeaking(live);
        }
        session.start(QString::fromLocal8Bit(argv[1]), x11);
        for (int round = 0; round < 2; ++round) {  // the first round loads the model
            dikto::testing::TextSinkProcess sink(sink_program);
            sink.start(QProcessEnvironment::systemEnvironment(), std::chrono::minutes(1));
            const int logged_before = session.log().count(QStringLiteral("text_delivered"));

            session.toggle();
            session.microphone().play(clip);
            const qint64 stop_ms = QDateTime::currentMSecsSinceEpoch();
            session.toggle();
            const bool typed = wait_for([&] { return !sink.received().isEmpty(); });
            const qint64 typed_ms = QDateTime::currentMSecsSinceEpoch();
            wait_for([&] {
                return session.log().count(QStringLiteral("text_delivered")) > logged_before;
            });
            sink.stop();
            if (round == 0) {
                continue;
            }
            const QString log = session.log();
            const QString transcription =
                dikto::bench::last_line_with(log, QStringLiteral("transcription_complete"));
            const QString delivery =
                dikto::bench::last_line_with(log, QStringLiteral("text_delivered"));
            dikto::engines::WhisperCppEngine engine(session.model_path());
            engine.load();
            QElapsedTimer timer;
            timer.start();
            engine.transcribe(utterance, QStringLiteral("sv"));
            engine_only = static_cast<double>(timer.nsecsElapsed()) / 1e9;

            const double total = static_cast<double>(typed_ms - stop_ms) / 1000.0;
            const double typing = number_after(delivery, QStringLiteral("seconds"));
            std::printf(
                "5 s utterance, stop 0.8 s after the last word, model loaded, decoding "
                "during pauses %s: %s\n",
                live ? "on" : "off (as before)", typed ? "text typed" : "NOTHING TYPED");
            std::printf(
                "  stop -> final text:  %.3f s (worker pipeline %.3f s, model wait %.3f "
                "s%s)\n",
                total - typing, number_after(transcription, QStringLiteral("pipeline_seconds")),
                number_after(transcription, QStringLiteral("engine_wait_seconds")),
                number_after(transcription, QStringLiteral("speculation_used")) == 1
                    ? ", the pause's decode used"
                    : "");
            std::printf("  final text -> typed: %.3f s (%s)\n", typing,
                        qPrintable(delivery.section(QStringLiteral("text_delivered "), 1)));
            std::printf("  engine alone on the same audio: %.3f s\n", engine_only);
        }
    }
    return engine_only < 0 ? 1 : 0;
}
