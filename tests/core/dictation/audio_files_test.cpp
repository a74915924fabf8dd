// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>

#include "core/dictation/audio_file_decoder.h"
#include "core/dictation/dictation_service.h"
#include "core/dictation/native_audio_file_chooser.h"
#include "core/dictation/transcription_language.h"
#include "core/dictation/work_settings.h"
#include "core/engines/whisper_cpp_engine.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/platform/streamed_command.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "tests/support/app_process.h"
#include "tests/support/fake_commands.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

namespace dikto {
namespace {

const QString MODEL_ID = QStringLiteral("test-tiny");
const QString NO_FILE_HINT = QStringLiteral("Choose another audio file.");

// Runs a program to its end and returns its standard output; fails the test when it fails.
QByteArray run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120'000);
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// What ffprobe reports about the first audio stream and the container of a file.
QString probe(const QString &path) {
    return QString::fromUtf8(
        run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                        "stream=codec_name,channels,bit_rate:format=format_name",
                                        "-of", "default=noprint_wrappers=1", path}));
}

class AudioFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_.setSoundCues(false);
        settings_.setNotificationsEnabled(false);
        testing::install_random_test_model(models::models_dir(settings_.models_dir_value()),
                                           models::user_catalog_path(), MODEL_ID,
                                           testing::ModelShape::Miniature);
    }

    // A clip of the real speech sample, `seconds` long, as a WAV file in the home folder.
    QString speech_clip(double seconds, const QString &name = QStringLiteral("clip.wav")) {
        testing::WavAudio speech = testing::read_wav(testing::jfk_wav_path());
        speech.samples.resize(std::size_t(seconds * speech.sample_rate));
        const QString path = home_.path() + QLatin1Char('/') + name;
        testing::write_wav(path, speech.samples, speech.sample_rate);
        return path;
    }

    bool finish() {
        return testing::wait_until([&] { return controller_.state() != "transcribing"; },
                                   std::chrono::seconds(120));
    }

    // A service whose latest recording is a decoded one-second clip.
    void transcribe_clip(DictationService &service) {
        ASSERT_TRUE(service.transcribeAudioFile(speech_clip(1.0)));
        ASSERT_TRUE(finish());
        ASSERT_TRUE(service.hasLastRecording());
    }

    testing::TempHome home_;
    SettingsService settings_{home_.path() + QStringLiteral("/config/dikto/config.json")};
    AppController controller_;
    CommandStop never_;
};

TEST_F(AudioFilesTest, DecodesSpeechFromAnyContainerAndTranscribesItLikeTheEngineAlone) {
    const QString wav = testing::jfk_wav_path();
    const audio::Samples original = testing::read_wav(wav).samples;
    const QString mp3 = home_.path() + "/speech.mp3";
    const QString video = home_.path() + "/speech.mkv";
    run("ffmpeg", {"-v", "error", "-i", wav, mp3});
    run("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "color=c=blue:s=64x64:r=5", "-i", wav,
                   "-shortest", "-c:v", "mpeg4", "-c:a", "flac", video});

    for (const QString &path : {wav, mp3, video}) {
        SCOPED_TRACE(path.toStdString());
        const dictation::DecodedAudio decoded = dictation::decode_audio_file(path, never_);
        ASSERT_TRUE(decoded.error.isEmpty()) << decoded.error.toStdString();
        // Encoders pad a little at the edges; the length is the speech's within 0.1 s.
        EXPECT_NEAR(double(decoded.samples.size()), double(original.size()), 1600.0);
        if (path == wav) {
            ASSERT_EQ(decoded.samples.size(), original.size());
            for (std::size_t i = 0; i < original.size(); ++i) {
                ASSERT_NEAR(decoded.samples[i], original[i], 1e-6) << "sample " << i;
            }
        }
    }

    DictationService service(&controller_, &settings_);
    QSignalSpy states(&controller_, &AppController::stateChanged);
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);
    QSignalSpy aborted(&service, &DictationService::deliveryAborted);
    QSignalSpy preparing(&service, &DictationService::preparingDelivery);
    ASSERT_TRUE(service.transcribeAudioFile(video));
    EXPECT_EQ(controller_.state(), "transcribing");
    EXPECT_FALSE(service.transcribeAudioFile(mp3)) << "busy while the first file decodes";
    ASSERT_TRUE(finish());

    EXPECT_EQ(controller_.state(), "idle");
    EXPECT_EQ(preparing.count(), 0) << "no delivery target is captured for a file";
    // The latest recording is the decoded audio, kept on disk at 16 bits.
    const audio::Samples recording = service.last_recording();
    const audio::Samples decoded = dictation::decode_audio_file(video, never_).samples;
    ASSERT_EQ(recording.size(), decoded.size());
    for (std::size_t index = 0; index < decoded.size(); ++index) {
        ASSERT_NEAR(recording[index], std::clamp(decoded[index], -1.0F, 1.0F), 1.0F / 32768)
            << index;
    }
    engines::WhisperCppEngine alone(
        models::models_dir(settings_.models_dir_value()) + "/" + MODEL_ID + ".bin",
        settings_.stt_threads_value());
    alone.load();
    const QString expected =
        alone
            .transcribe(recording,
                        dictation::transcription_language(dictation::work_settings(settings_)))
            .text();
    if (expected.isEmpty()) {
        ASSERT_EQ(aborted.count(), 1);
        EXPECT_FALSE(aborted.at(0).at(0).toBool());
    } else {
        ASSERT_EQ(finals.count(), 1);
        EXPECT_EQ(finals.at(0).at(0).toString(), expected);
        EXPECT_FALSE(finals.at(0).at(1).toBool()) << "a file goes to the application's editor";
    }
}

TEST_F(AudioFilesTest, SourcesAndShortAudio) {
    const QString clip = speech_clip(1.0);
    const QString short_clip = speech_clip(0.2, QStringLiteral("short.wav"));
    struct Case {
        QString source;
        bool started;
        QString end_state;
        QString message;
        QString hint;
    };
    const Case cases[] = {
        {QUrl::fromLocalFile(clip).toString(), true, "idle", {}, {}},
        {QStringLiteral("  ~/clip.wav "), true, "idle", {}, {}},
        {home_.path(), false, "idle", "Audio file not found", "Choose an existing audio file."},
        {home_.path() + "/missing.wav", false, "idle", "Audio file not found",
         "Choose an existing audio file."},
        {QString(), false, "idle", "Audio file not found", "Choose an existing audio file."},
        {short_clip, true, "error", "The audio file is too short to transcribe.", NO_FILE_HINT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        DictationService service(&controller_, &settings_);
        controller_.reset();
        QSignalSpy errors(&service, &DictationService::errorOccurred);
        QSignalSpy refusals(&service, &DictationService::actionFailed);
        EXPECT_EQ(service.transcribeAudioFile(c.source), c.started);
        ASSERT_TRUE(finish());
        EXPECT_EQ(controller_.state(), c.end_state);
        if (c.message.isEmpty()) {
            EXPECT_EQ(errors.count() + refusals.count(), 0);
            EXPECT_EQ(service.last_recording().size(), 16'000u);
        } else {
            // A request refused at once leaves the state; a failed transcription is an error.
            const QSignalSpy &told = c.started ? errors : refusals;
            ASSERT_EQ(told.count(), 1);
            EXPECT_EQ(errors.count() + refusals.count(), 1);
            EXPECT_EQ(told.at(0).at(0).toString(), c.message);
            EXPECT_EQ(told.at(0).at(1).toString(), c.hint);
            EXPECT_FALSE(service.hasLastRecording());
        }
    }
}

TEST_F(AudioFilesTest, ExportsTheDecodedRecordingAsWavOrOpusUnderTheRightName) {
    DictationService service(&controller_, &settings_);
    QSignalSpy errors(&service, &DictationService::errorOccurred);
    QSignalSpy refusals(&service, &DictationService::actionFailed);
    EXPECT_FALSE(service.saveLastRecording(home_.path() + "/none.wav"));
    transcribe_clip(service);
    const audio::Samples recording = service.last_recording();

    struct Case {
        QString target;
        QString format;
        QString written;  // relative to the home folder
    };
    const Case cases[] = {
        {home_.path() + "/notes.txt", "ogg", "notes.ogg"},
        {home_.path() + "/take", "wav", "take.wav"},
        {home_.path() + "/take.WAV", " OGG ", "take.WAV"},
        {QUrl::fromLocalFile(home_.path() + "/new/folder/.hidden").toString(), "wav",
         "new/folder/.hidden.wav"},
        {"~/tilde.ogg", "wav", "tilde.ogg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        ASSERT_TRUE(service.saveLastRecording(c.target, c.format));
        const QString path = home_.path() + "/" + c.written;
        ASSERT_TRUE(QFile::exists(path));
        const QString probed = probe(path);
        if (c.format.trimmed().toLower() == "ogg") {
            EXPECT_TRUE(probed.contains("codec_name=opus")) << probed.toStdString();
            EXPECT_TRUE(probed.contains("channels=1")) << probed.toStdString();
            EXPECT_TRUE(probed.contains("format_name=ogg")) << probed.toStdString();
            if (probed.contains("bit_rate=") && !probed.contains("bit_rate=N/A")) {
                EXPECT_TRUE(probed.contains("bit_rate=48000")) << probed.toStdString();
            }
        } else {
            const testing::WavAudio saved = testing::read_wav(path);
            EXPECT_EQ(saved.sample_rate, 16000);
            EXPECT_EQ(saved.channels, 1);
            ASSERT_EQ(saved.samples.size(), recording.size());
            for (std::size_t i = 0; i < recording.size(); i += 97) {
                ASSERT_NEAR(saved.samples[i], recording[i], 1.0 / 16000) << "sample " << i;
            }
        }
    }
    QStringList notified;
    service.notifier = [&](const QString &title, const QString &body) {
        notified << title << body;
    };
    settings_.setNotificationsEnabled(true);
    ASSERT_TRUE(service.saveLastRecording(home_.path() + "/told", "wav"));
    EXPECT_EQ(notified, (QStringList{"Recording saved", home_.path() + "/told.wav"}));
    settings_.setNotificationsEnabled(false);
    EXPECT_FALSE(service.saveLastRecording(home_.path() + "/x", "mp3"));
    EXPECT_FALSE(service.saveLastRecording("  ", "wav"));

    // Without FFmpeg, only the application's own WAV writing is left.
    testing::FakeCommands nothing;
    testing::ScopedEnv env;
    env.set("PATH", nothing.path().toUtf8());
    EXPECT_TRUE(service.saveLastRecording(home_.path() + "/plain.wav", "wav"));
    EXPECT_FALSE(service.saveLastRecording(home_.path() + "/opus.ogg", "ogg"));
    EXPECT_FALSE(QFile::exists(home_.path() + "/opus.ogg"));
    ASSERT_TRUE(service.transcribeAudioFile(speech_clip(1.0)));
    ASSERT_TRUE(finish());
    EXPECT_EQ(controller_.state(), "error");

    QList<QStringList> seen;
    for (const auto &refusal : refusals) {
        seen << QStringList{refusal.at(0).toString(), refusal.at(1).toString()};
    }
    EXPECT_EQ(
        seen,
        (QList<QStringList>{
            {"No recording available", "Record something first, then save the latest recording."},
            {"Unsupported recording format", "Choose WAV or OGG."},
            {"No file name for the recording", "Choose a file name for the recording."},
            {"Saving as Ogg Opus needs FFmpeg, which is not installed.",
             "Install the ffmpeg package, or choose WAV under Settings → Recordings → Recording "
             "format."},
        }));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "FFmpeg is required to import audio files.");
    EXPECT_EQ(errors.at(0).at(1).toString(), NO_FILE_HINT);
}

TEST_F(AudioFilesTest, NamesThatLookLikeProtocolsStayLocalFiles) {
    const QString clip = speech_clip(1.0);
    const QString concat = home_.path() + "/concat:x.wav";
    ASSERT_TRUE(QFile::copy(clip, concat));
    const dictation::DecodedAudio decoded = dictation::decode_audio_file(concat, never_);
    ASSERT_TRUE(decoded.error.isEmpty()) << decoded.error.toStdString();
    EXPECT_EQ(decoded.samples, dictation::decode_audio_file(clip, never_).samples);

    DictationService service(&controller_, &settings_);
    transcribe_clip(service);
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    QTemporaryDir cwd;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    const QString target = QStringLiteral("http://127.0.0.1:%1/x.ogg").arg(listener.serverPort());
    const bool saved = service.saveLastRecording(target, "ogg");
    QDir::setCurrent(previous);

    EXPECT_TRUE(saved);
    EXPECT_FALSE(listener.waitForNewConnection(300)) << "FFmpeg connected to the listener";
    const QString local =
        cwd.path() + QStringLiteral("/http:/127.0.0.1:%1/x.ogg").arg(listener.serverPort());
    ASSERT_TRUE(QFile::exists(local));
    EXPECT_TRUE(probe(local).contains("codec_name=opus"));
}

TEST_F(AudioFilesTest, ChooserAsksKdialogThenZenityThenTheFallback) {
    testing::FakeCommands fakes;
    const QString calls = fakes.path() + "/calls";
    // Each tool logs its arguments, one a line, then does what its mode file says.
    const auto tool = [&](const QString &name) {
        fakes.add(name, QStringLiteral("echo %1 >> '%2'\n"
                                       "for a in \"$@\"; do echo \"$a\" >> '%2'; done\n"
                                       ". '%3/%1.mode'")
                            .arg(name, calls, fakes.path()));
    };
    tool("kdialog");
    tool("zenity");
    testing::ScopedEnv env;
    // The fakes come first; FFmpeg is still found for the transcription at the end.
    env.set("PATH", fakes.path().toUtf8() + ':' + qgetenv("PATH"));
    const auto mode = [&](const QString &name, const QString &body) {
        QFile file(fakes.path() + "/" + name + ".mode");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body.toUtf8());
    };
    // A name may end in a space; only the tool's line break is not part of it.
    const QString answer = "echo '/music/take one.mp3 '; exit 0";
    const QString cancel = "exit 1";
    const QString failure = "echo 'cannot open display' >&2; exit 1";

    QStringList fallback_calls;
    dictation::NativeAudioFileChooser chooser;
    chooser.set_fallback_dialog(
        [&](const QString &title, const QString &folder, const QString &filter) {
            fallback_calls << title << folder << filter;
            return QStringLiteral("/from/qt.wav");
        });
    const QString kdialog_call = "kdialog\n--title\nPick audio\n--getopenfilename\n" +
                                 home_.path() + "\n" + dictation::audio_filter() + "\n";
    const QString zenity_call =
        "zenity\n--file-selection\n--title=Pick audio\n--filename=" + home_.path() +
        "/\n--file-filter=" + dictation::audio_filter() + " | " + dictation::AUDIO_GLOB +
        "\n--file-filter=All files | *\n";
    struct Case {
        QString kdialog, zenity, chosen, calls;
        bool fallback;
    };
    const Case cases[] = {
        {answer, answer, "/music/take one.mp3 ", kdialog_call, false},
        {cancel, answer, "", kdialog_call, false},
        {failure, answer, "/music/take one.mp3 ", kdialog_call + zenity_call, false},
        {failure, cancel, "", kdialog_call + zenity_call, false},
        {failure, failure, "/from/qt.wav", kdialog_call + zenity_call, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.kdialog + " / " + c.zenity).toStdString());
        QFile::remove(calls);
        fallback_calls.clear();
        mode("kdialog", c.kdialog);
        mode("zenity", c.zenity);
        QSignalSpy answers(&chooser, &dictation::NativeAudioFileChooser::chosen);
        // A file as the folder starts the dialog in the file's folder.
        ASSERT_TRUE(chooser.open("Pick audio", speech_clip(0.5)));
        EXPECT_FALSE(chooser.open("Pick audio", "")) << "one dialog at a time";
        ASSERT_TRUE(testing::wait_until([&] { return answers.count() == 1; }));
        EXPECT_EQ(answers.at(0).at(0).toString(), c.chosen);
        EXPECT_FALSE(chooser.is_open());
        EXPECT_EQ(testing::read_text_file(calls), c.calls);
        EXPECT_EQ(fallback_calls.isEmpty(), !c.fallback);
    }
    EXPECT_EQ(fallback_calls, (QStringList{"Pick audio", home_.path(),
                                           dictation::audio_filter() + ";;All files (*)"}));
    EXPECT_EQ(dictation::chooser_start_folder(""), home_.path());
    EXPECT_EQ(dictation::chooser_start_folder(" ~/music "), home_.path() + "/music");
}

TEST_F(AudioFilesTest, TheAppKeepsAnsweringWhileTheDialogIsOpenAndTranscribesTheChoice) {
    // The stand-in dialog answers only once the test releases it.
    testing::FakeCommands fakes;
    const QString release = fakes.path() + "/release";
    const QString clip = speech_clip(1.0);
    fakes.add(
        "kdialog",
        QStringLiteral("while [ ! -e '%1' ]; do sleep 0.05; done\necho '%2'").arg(release, clip));
    testing::ScopedEnv env;
    env.set("PATH", fakes.path().toUtf8() + ':' + qgetenv("PATH"));
    DictationService service(&controller_, &settings_);
    QSignalSpy refusals(&service, &DictationService::actionFailed);

    ASSERT_TRUE(service.chooseAudioFileForTranscription("", "Pick audio"));
    bool timer_ran = false;
    QTimer::singleShot(50, [&] { timer_ran = true; });
    ASSERT_TRUE(testing::wait_until([&] { return timer_ran; }, std::chrono::seconds(2)))
        << "the event loop is blocked while the dialog is open";
    EXPECT_TRUE(service.audio_file_chooser()->is_open());
    EXPECT_EQ(controller_.state(), "idle");
    EXPECT_FALSE(service.chooseAudioFileForTranscription("", "Pick audio"))
        << "a second dialog while one is open";
    EXPECT_EQ(refusals.count(), 0);

    QFile(release).open(QIODevice::WriteOnly);
    ASSERT_TRUE(testing::wait_until([&] { return controller_.state() == "transcribing"; }));
    ASSERT_TRUE(finish());
    EXPECT_TRUE(service.hasLastRecording());
}

TEST_F(AudioFilesTest, QuittingClosesAnOpenDialog) {
    testing::FakeCommands fakes;
    const QString pid_file = fakes.path() + "/pid";
    fakes.add("kdialog", QStringLiteral("echo $$ > '%1.part'; mv '%1.part' '%1'\n"
                                        "exec /bin/sleep 60")
                             .arg(pid_file));
    testing::ScopedEnv env;
    env.set("PATH", fakes.path().toUtf8() + ':' + qgetenv("PATH"));
    DictationService service(&controller_, &settings_);
    ASSERT_TRUE(service.chooseAudioFileForTranscription("", "Pick audio"));
    ASSERT_TRUE(testing::wait_until([&] { return QFile::exists(pid_file); }));
    const pid_t pid = testing::read_text_file(pid_file).trimmed().toInt();

    service.shutdown();
    ASSERT_TRUE(testing::wait_until([&] { return ::kill(pid, 0) != 0; }, std::chrono::seconds(5)));
    EXPECT_FALSE(service.audio_file_chooser()->is_open());
}

// A damaged file can make FFmpeg warn for megabytes: only the last lines, which say why, are kept
// and shown.
TEST_F(AudioFilesTest, AFloodOfDecoderWarningsEndsInItsLastLines) {
    testing::FakeCommands fakes;
    fakes.add("ffmpeg",
              QStringLiteral("i=0; while [ $i -lt 60000 ]; do\n"
                             "  echo \"[mp3 @ 0x1] invalid frame header at $i\" >&2\n"
                             "  i=$((i + 1)); done\n"
                             "echo 'Error while decoding stream #0:0' >&2\n"
                             "echo 'clip.mp3: Invalid data found when processing input' >&2\n"
                             "exit 1"));
    testing::ScopedEnv env;
    env.set("PATH", (fakes.path() + ":/bin:/usr/bin").toUtf8());
    const dictation::DecodedAudio decoded = dictation::decode_audio_file(speech_clip(0.5), never_);
    EXPECT_EQ(decoded.error,
              "[mp3 @ 0x1] invalid frame header at 59999\n"
              "Error while decoding stream #0:0\n"
              "clip.mp3: Invalid data found when processing input");
}

// A dictation may start while a file is decoded (it would wait its turn); another file may not.
// Here no microphone can be opened: the failed start is told, and the file's state stays.
TEST_F(AudioFilesTest, QuittingKillsALongDecodeAndOnlyAnotherFileIsRefusedMeanwhile) {
    testing::FakeCommands fakes;
    const QString pid_file = fakes.path() + "/pid";
    fakes.add("ffmpeg", QStringLiteral("echo $$ > '%1.part'; mv '%1.part' '%1'\n"
                                       "exec /bin/sleep 60")
                            .arg(pid_file));
    testing::ScopedEnv env;
    env.set("PATH", (fakes.path() + ":/bin:/usr/bin").toUtf8());
    DictationService service(&controller_, &settings_);
    QSignalSpy errors(&service, &DictationService::actionFailed);
    ASSERT_TRUE(service.transcribeAudioFile(speech_clip(1.0)));
    ASSERT_TRUE(testing::wait_until([&] { return QFile::exists(pid_file); }));
    const pid_t pid = testing::read_text_file(pid_file).trimmed().toInt();

    service.startListening();
    EXPECT_EQ(controller_.state(), "transcribing") << "the file's decode goes on";
    EXPECT_FALSE(service.chooseAudioFileForTranscription("", "Pick audio"));
    ASSERT_EQ(errors.count(), 2);
    EXPECT_NE(errors.at(0).at(0).toString(), "Dikto is busy") << "the start was tried";
    EXPECT_EQ(errors.at(1).at(0).toString(), "Dikto is busy");

    service.shutdown();
    ASSERT_TRUE(testing::wait_until([&] { return ::kill(pid, 0) != 0; }, std::chrono::seconds(5)));
    EXPECT_TRUE(finish());
}

}  // namespace
}  // namespace dikto
