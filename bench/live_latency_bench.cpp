// Stop to final text with decoding during pauses, for real speech with natural pauses (the
// LibriVox recordings of pocketsphinx-testdata, joined and repeated) of 5, 30 and 60 s played
// into a virtual microphone, with a base-shaped scripted model and the app's default thread
// count; each figure next to cold decodes of the same audio in the same run:
//  - the stop pressed 0.8 s after the last word: at most the cold decode of the uncommitted tail
//    minus 0.6 s. The cold tail is the work the stop would do without a speculation: the tail,
//    with the committed text as its prompt;
//  - the silence auto-stop (1 s): at most 0.1 s, or the tail's decode minus the silence plus
//    0.1 s when the decode is longer than the silence;
//  - flat in length: the 60 s figure at most 1.3 x the 5 s figure, and at most 0.5 x a cold
//    decode of the whole 60 s.
// Also the processor time dikto spent while recording and the blocks the capture dropped, and,
// to tell the design from the machine's noise, how long before the stop the used speculation
// started and how long its own decode took.
// Identical decodes here vary by up to a third between runs, so every figure is the median of
// five.
// Usage: live_latency_bench <dikto>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

#include "app_session.h"
#include "bench_statistics.h"
#include "core/audio/conversion.h"
#include "core/engines/whisper_cpp_engine.h"
#include "core/settings/settings_service.h"
#include "tests/support/wav_file.h"

namespace {

using dikto::bench::number_after;

constexpr int RATE = 16000;
constexpr double STOP_AFTER_SECONDS = 0.8;
constexpr double AUTO_STOP_SECONDS = 1.0;
constexpr int ROUNDS = 5;
const QString SPEECH_DIR = QStringLiteral("/usr/share/pocketsphinx/test/data/librivox");

std::vector<float> librivox_speech() {
    std::vector<float> joined;
    const QStringList files =
        QDir(SPEECH_DIR).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const dikto::testing::WavAudio clip =
            dikto::testing::read_wav(SPEECH_DIR + QLatin1Char('/') + file);
        if (clip.sample_rate == RATE)
            joined.insert(joined.end(), clip.samples.begin(), clip.samples.end());
    }
    return joined;
}

// Loudness below which a 32 ms window counts as a pause.
float quiet_level(const std::vector<float> &speech) {
    std::vector<float> levels;
    for (std::size_t start = 0; start + 512 <= speech.size(); start += 512)
        levels.push_back(dikto::audio::root_mean_square({speech.data() + start, 512}));
    std::sort(levels.begin(), levels.end());
    return std::max(0.003F, 0.1F * levels[levels.size() * 95 / 100]);
}

// About `seconds` of speech cut in a pause and without trailing quiet, so that its end is the
// end of the last word.
std::vector<float> speech_of(const std::vector<float> &joined, int seconds) {
    std::vector<float> speech;
    while (speech.size() < static_cast<std::size_t>(seconds + 3) * RATE)
        speech.insert(speech.end(), joined.begin(), joined.end());
    const float quiet = quiet_level(joined);
    const auto loud = [&](std::size_t start) {
        return dikto::audio::root_mean_square({speech.data() + start, 512}) >= quiet;
    };
    std::size_t cut = static_cast<std::size_t>(seconds) * RATE;
    while (cut > static_cast<std::size_t>(seconds - 2) * RATE && loud(cut)) cut -= 512;
    while (cut > 512 && !loud(cut - 512)) cut -= 512;
    speech.resize(cut);
    return speech;
}

double cpu_seconds(qint64 pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14)
            ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Dictation {
    double stop_to_text = -1;  // as dikto measured it, from the stop to the final text
    double wall = -1;          // from the stop shortcut's start to the log line
    double audio = 0;
    double tail = 0;
    double cpu_while_recording = 0;
    double played = 0;
    int overflow_blocks = 0;
    int speculation_used = 0;
    int stretches = 0;
    // Silence after the last speech in the recording, by the voice activity detection.
    double silence_after_speech = 0;
    // The speculation the stop used: how long before the stop it started, and its decode.
    double head_start = -1;
    double speculation_decode = -1;
    // The stretches committed during the recording, as start and end in seconds.
    std::vector<std::pair<double, double>> commits;
};

QDateTime logged_at(const QString &line) {
    return QDateTime::fromString(line.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss,zzz"));
}

double seconds_between(const QDateTime &from, const QDateTime &to) {
    return static_cast<double>(from.msecsTo(to)) / 1000.0;
}

// Plays speech followed by `silence_seconds` of silence into a dictation; stops it with the
// shortcut when asked, else waits for the silence auto-stop.
Dictation dictate(dikto::bench::AppSession &session, const std::vector<float> &speech,
                  double silence_seconds, bool press_stop, const QString &clip) {
    std::vector<float> played = speech;
    played.resize(speech.size() + static_cast<std::size_t>(silence_seconds * RATE), 0.0F);
    dikto::testing::write_wav(clip, played, RATE);
    const int before = session.log().count(QStringLiteral("transcription_complete"));
    Dictation result;
    result.played = static_cast<double>(played.size()) / RATE;

    const int captures_before = session.log().count(QStringLiteral("capture_started"));
    const double cpu_start = cpu_seconds(session.pid());
    session.toggle();
    // The speech starts once dikto captures, as a user starts speaking at the start cue.
    dikto::bench::wait_for(
        [&] { return session.log().count(QStringLiteral("capture_started")) > captures_before; });
    session.microphone().play(clip);
    result.cpu_while_recording = cpu_seconds(session.pid()) - cpu_start;
    const qint64 stop_ms = QDateTime::currentMSecsSinceEpoch();
    if (press_stop)
        session.toggle();
    // dikto times the stop to the final text itself. Reading its log every 5 ms would take a
    // processor core from the decode being measured, so the bench looks twice a second.
    const bool finished = dikto::bench::wait_for(
        [&] { return session.log().count(QStringLiteral("transcription_complete")) > before; },
        std::chrono::minutes(5), std::chrono::milliseconds(500));
    if (!finished)
        return result;
    const QString log = session.log();
    const QString line =
        dikto::bench::last_line_with(log, QStringLiteral("transcription_complete"));
    const QDateTime logged = logged_at(line);
    result.wall = static_cast<double>(logged.toMSecsSinceEpoch() - stop_ms) / 1000.0;
    const bool live = line.contains(QStringLiteral(" live=1"));
    result.stop_to_text = number_after(
        line, live ? QStringLiteral("stop_to_text_seconds") : QStringLiteral("pipeline_seconds"));
    result.audio = number_after(line, QStringLiteral("audio_seconds"));
    result.tail = live ? number_after(line, QStringLiteral("tail_seconds")) : result.audio;
    result.speculation_used =
        static_cast<int>(number_after(line, QStringLiteral("speculation_used")));
    result.stretches = static_cast<int>(number_after(line, QStringLiteral("stretches_committed")));
    result.silence_after_speech =
        number_after(line, QStringLiteral("silence_after_speech_seconds"));
    const QString this_dictation = log.mid(log.lastIndexOf(QStringLiteral("capture_started")));
    for (const QString &decode : this_dictation.split(QLatin1Char('\n'))) {
        if (decode.contains(QStringLiteral("live_decode")) &&
            decode.contains(QStringLiteral("committed=1")))
            result.commits.emplace_back(number_after(decode, QStringLiteral("start_seconds")),
                                        number_after(decode, QStringLiteral("end_seconds")));
    }
    if (result.speculation_used == 1) {
        // The final text's own decode is the last one used without committing.
        const QString decode = dikto::bench::last_line_with(
            log.left(log.lastIndexOf(QStringLiteral("transcription_complete"))),
            QStringLiteral("used=1 committed=0"));
        result.speculation_decode = number_after(decode, QStringLiteral("decode_seconds"));
        result.head_start = seconds_between(logged_at(decode), logged) - result.stop_to_text +
                            result.speculation_decode;
    }
    dikto::bench::wait_for(
        [&] { return session.log().contains(QStringLiteral("capture_closed")); });
    result.overflow_blocks = static_cast<int>(
        number_after(dikto::bench::last_line_with(session.log(), QStringLiteral("capture_closed")),
                     QStringLiteral("overflow_blocks")));
    return result;
}

// The played audio from `from` to `to` seconds: the speech, then silence.
std::vector<float> stretch_of(const std::vector<float> &speech, double from, double to) {
    std::vector<float> stretch(static_cast<std::size_t>(std::max(to - from, 0.5) * RATE), 0.0F);
    const auto first = std::min(speech.size(), static_cast<std::size_t>(from * RATE));
    const auto count = std::min(stretch.size(), speech.size() - first);
    std::copy_n(speech.begin() + static_cast<std::ptrdiff_t>(first), count, stretch.begin());
    return stretch;
}

double seconds_since(const QElapsedTimer &timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// One decode by the engine alone, with the app's default thread count, while dikto is idle.
double cold_decode(dikto::engines::WhisperCppEngine &engine, const std::vector<float> &speech,
                   double seconds) {
    const std::vector<float> audio = stretch_of(speech, 0, seconds);
    QElapsedTimer timer;
    timer.start();
    engine.transcribe(audio, QStringLiteral("en"));
    return seconds_since(timer);
}

// What the stop of `run` would decode without a speculation, by the engine alone: the tail,
// continuing the committed text, which the committed stretches give when decoded in order.
double cold_tail_decode(dikto::engines::WhisperCppEngine &engine, const std::vector<float> &speech,
                        const Dictation &run) {
    QString committed;
    double tail_start = 0;
    for (const auto &[start, end] : run.commits) {
        const QString text = engine
                                 .transcribe_continuing(stretch_of(speech, start, end), committed,
                                                        QStringLiteral("en"))
                                 .text();
        committed = committed.isEmpty() ? text : committed + QLatin1Char(' ') + text;
        tail_start = end;
    }
    const std::vector<float> tail = stretch_of(speech, tail_start, tail_start + run.tail);
    QElapsedTimer timer;
    timer.start();
    engine.transcribe_continuing(tail, committed, QStringLiteral("en"));
    return seconds_since(timer);
}

using dikto::benchmarks::median;

// "median s (lowest to highest)"
std::string spread(const std::vector<double> &values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f s (%.2f to %.2f)", median(values), *low, *high);
    return text;
}

const char *verdict(bool met) {
    return met ? "met" : "NOT met";
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: live_latency_bench <dikto>\n");
        return 2;
    }
    const std::vector<float> joined = librivox_speech();
    if (joined.empty()) {
        std::fprintf(stderr, "no speech in %s (install pocketsphinx-testdata)\n",
                     qPrintable(SPEECH_DIR));
        return 1;
    }
    QProcessEnvironment offscreen;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QTemporaryDir work;
    const int lengths[] = {5, 30, 60};
    std::map<int, double> pressed;
    double cold_whole_60 = -1;

    for (const bool press_stop : {true, false}) {
        dikto::bench::AppSession session(dikto::bench::BenchModel::ScriptedBase);
        if (!session.ready()) {
            std::fprintf(stderr, "no virtual microphone: %s\n", qPrintable(session.error()));
            return 1;
        }
        {
            dikto::SettingsService settings{QString()};
            settings.setSoundCues(false);
            settings.setVadEnabled(true);
            settings.setDecodeWhileSpeaking(true);
            settings.setSilenceAutostopSeconds(press_stop ? 0.0 : AUTO_STOP_SECONDS);
        }
        session.start(QString::fromLocal8Bit(argv[1]), offscreen);
        dikto::engines::WhisperCppEngine engine(session.model_path());
        engine.load();
        std::printf(press_stop ? "stop pressed %.1f s after the last word\n"
                               : "silence auto-stop after %.1f s\n",
                    press_stop ? STOP_AFTER_SECONDS : AUTO_STOP_SECONDS);
        for (const int seconds : lengths) {
            const std::vector<float> speech = speech_of(joined, seconds);
            std::vector<Dictation> runs;
            std::vector<double> stop_to_text, wall, cpu, cold_tail, cold_whole, head_start,
                speculation_decode;
            for (int round = 0; round < ROUNDS; ++round) {
                const Dictation run =
                    dictate(session, speech, press_stop ? STOP_AFTER_SECONDS : 3.0, press_stop,
                            work.filePath(QStringLiteral("clip-%1.wav").arg(seconds)));
                if (run.stop_to_text < 0) {
                    std::fprintf(stderr, "%d s: no transcription\n", seconds);
                    return 1;
                }
                runs.push_back(run);
                stop_to_text.push_back(run.stop_to_text);
                wall.push_back(press_stop ? run.wall : run.stop_to_text);
                cpu.push_back(run.cpu_while_recording / run.played);
                cold_tail.push_back(cold_tail_decode(engine, speech, run));
                cold_whole.push_back(cold_decode(engine, speech, run.audio));
                if (run.head_start >= 0) {
                    head_start.push_back(run.head_start);
                    speculation_decode.push_back(run.speculation_decode);
                }
            }
            const Dictation &first = runs.front();
            const double figure = median(stop_to_text);
            const double tail = median(cold_tail);
            const double target =
                press_stop ? tail - 0.6 : std::max(0.1, tail - AUTO_STOP_SECONDS + 0.1);
            const auto speculations_used =
                std::count_if(runs.begin(), runs.end(),
                              [](const Dictation &run) { return run.speculation_used == 1; });
            std::printf(
                "  %2d s (%.1f s recorded, tail %.1f s, %d stretch(es) committed, speculation "
                "used in %ld of %d): stop -> final text %s, %.2f s with the shortcut's round "
                "trip; cold tail %s, cold whole %.2f s; target <= %.2f s: %s\n",
                seconds, first.audio, first.tail, first.stretches,
                static_cast<long>(speculations_used), ROUNDS, spread(stop_to_text).c_str(),
                median(wall), spread(cold_tail).c_str(), median(cold_whole), target,
                verdict(figure <= target));
            std::printf(
                "      while recording %.1f s: %.0f%% of one core in processor time, %ld "
                "capture block(s) dropped in all; %.2f s of silence after the last "
                "speech in the recording\n",
                first.played, 100.0 * median(cpu),
                static_cast<long>(std::accumulate(
                    runs.begin(), runs.end(), 0,
                    [](int sum, const Dictation &run) { return sum + run.overflow_blocks; })),
                first.silence_after_speech);
            if (!head_start.empty()) {
                std::printf(
                    "      the used speculation started %s before the stop and decoded "
                    "in %s\n",
                    spread(head_start).c_str(), spread(speculation_decode).c_str());
            }
            if (press_stop) {
                pressed[seconds] = figure;
                if (seconds == 60)
                    cold_whole_60 = median(cold_whole);
            }
        }
    }
    const double ratio_5 = pressed[60] / pressed[5];
    const double ratio_cold = pressed[60] / cold_whole_60;
    std::printf(
        "flat in length: 60 s / 5 s = %.2f (target <= 1.3: %s); 60 s / cold whole 60 s = "
        "%.2f (target <= 0.5: %s)\n",
        ratio_5, verdict(ratio_5 <= 1.3), ratio_cold, verdict(ratio_cold <= 0.5));
    return 0;
}
