#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/audio/audio_recorder.h"
#include "core/audio/conversion.h"
#include "core/dictation/dictation_service.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/paths/user_dirs.h"
#include "core/settings/settings_service.h"
#include "core/sounds/cue_player.h"
#include "core/state/app_controller.h"
#include "core/vad/vad_backend.h"
#include "instrumented_engine.h"
#include "tests/core/audio/fake_audio_system.h"
#include "tests/core/dictation/dictation_fixture.h"
#include "tests/core/sounds/fake_players.h"
#include "tests/core/vad/vad_test_files.h"
#include "tests/support/app_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"

namespace dikto {
namespace {

using dictation::testing::EngineProbe;
using dictation::testing::InstrumentedEngine;
using dictation::testing::MODEL_ID;
const QString LOST_MICROPHONE = QStringLiteral("The microphone stopped delivering audio");

// A detector whose inference fails the way ONNX Runtime's Run does.
class FailingDetector : public vad::VadBackend {
public:
    explicit FailingDetector(std::shared_ptr<std::atomic<int>> calls) : calls_(std::move(calls)) {}
    QString name() const override { return QStringLiteral("silero"); }
    float prob(std::span<const float>) override {
        ++*calls_;
        throw std::runtime_error("Non-zero status code returned while running If node");
    }

private:
    std::shared_ptr<std::atomic<int>> calls_;
};

// Seconds of the first to the last 32 ms window at or above the gate; 0 when none is.
double loud_seconds(const audio::Samples &samples, double gate) {
    constexpr std::size_t window = 512;
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        if (audio::root_mean_square({samples.data() + start, window}) >= gate) {
            first = first.value_or(start);
            last = start + window;
        }
    }
    return first ? static_cast<double>(last - *first) / audio::TARGET_RATE : 0.0;
}

// Seconds after the last 32 ms window at or above the gate.
double seconds_after_loud(const audio::Samples &samples, double gate) {
    constexpr std::size_t window = 512;
    std::size_t last = 0;
    for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        if (audio::root_mean_square({samples.data() + start, window}) >= gate) {
            last = start + window;
        }
    }
    return static_cast<double>(samples.size() - last) / audio::TARGET_RATE;
}

// The service in a private home, with an installed stand-in model whose engines are instrumented
// and a fake audio system the test speaks into at 16 kHz.

class RecordingLifecycleTest : public dictation::testing::DictationFixture {};

TEST_F(RecordingLifecycleTest, AMicrophoneLostMidRecordingReportsItAndStillDeliversItsAudio) {
    DictationService &service = make_service();
    QSignalSpy state_changes(&controller_, &AppController::stateChanged);
    QSignalSpy errors(&service, &DictationService::errorOccurred);
    QSignalSpy preparing(&service, &DictationService::preparingDelivery);
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);
    QSignalSpy aborted(&service, &DictationService::deliveryAborted);

    service.startListening();
    speak(10);
    audio_system_.end_stream();
    ASSERT_TRUE(testing::wait_until([&] { return finals.count() + aborted.count() > 0; }));

    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.at(0).at(0).toString().startsWith(LOST_MICROPHONE));
    EXPECT_EQ(heard_->last().size(), std::size_t{audio::TARGET_RATE})
        << "the whole second captured before the loss";
    ASSERT_EQ(finals.count(), 1);
    EXPECT_EQ(finals.at(0).at(0).toString(), "hello world");
    EXPECT_TRUE(finals.at(0).at(1).toBool());
    EXPECT_EQ(preparing.count(), 1);
    EXPECT_EQ(aborted.count(), 0);
    EXPECT_EQ(states(state_changes), (QStringList{"listening", "transcribing", "idle"}));
    EXPECT_TRUE(service.hasLastRecording());
}

TEST_F(RecordingLifecycleTest, AMicrophoneLostBeforeUsableAudioEndsInTheError) {
    DictationService &service = make_service();
    QSignalSpy errors(&service, &DictationService::errorOccurred);
    QSignalSpy preparing(&service, &DictationService::preparingDelivery);

    service.startListening();
    speak(1);
    audio_system_.end_stream();
    ASSERT_TRUE(testing::wait_until([&] { return errors.count() == 1; }));
    QCoreApplication::processEvents();

    EXPECT_EQ(controller_.state(), "error");
    EXPECT_EQ(preparing.count(), 0);
    EXPECT_EQ(heard_->count(), 0);
    EXPECT_FALSE(service.hasLastRecording());
    service.startListening();
    EXPECT_EQ(controller_.state(), "listening") << "the next recording can start";
}

TEST_F(RecordingLifecycleTest, AnAudioServerKilledMidDictationStillDeliversTheSpeechBeforeIt) {
    testing::VirtualMicrophone microphone;
    ASSERT_TRUE(microphone.running()) << microphone.error().toStdString();
    DictationService &service = make_service(nullptr, false);
    QSignalSpy errors(&service, &DictationService::errorOccurred);
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);

    service.startListening();
    ASSERT_EQ(controller_.state(), "listening");
    ASSERT_TRUE(wait_for_captured_blocks(service, 10));
    microphone.play_async(testing::jfk_wav_path());
    // About six seconds into the speech, the server goes.
    testing::wait_until([] { return false; }, std::chrono::seconds(6));
    microphone.kill_server();
    ASSERT_TRUE(testing::wait_until([&] { return finals.count() == 1; }, std::chrono::seconds(20)))
        << "state " << controller_.state().toStdString();

    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.at(0).at(0).toString().startsWith(LOST_MICROPHONE));
    EXPECT_EQ(finals.at(0).at(0).toString(), "hello world");
    EXPECT_EQ(controller_.state(), "idle");
    const audio::Samples heard = heard_->last();
    EXPECT_GT(loud_seconds(heard, 0.02), 3.0) << "the speech before the kill was transcribed";
}

TEST_F(RecordingLifecycleTest, AMissingAudioLibraryNamesThePackageToInstallWithoutACue) {
    settings_.setSoundCues(true);
    audio_system_.load_error = "libportaudio.so.2: cannot open shared object file";
    DictationService &service = make_service(fake_cues());
    QSignalSpy errors(&service, &DictationService::errorOccurred);

    service.startListening();

    EXPECT_EQ(controller_.state(), "error");
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "libportaudio.so.2: cannot open shared object file");
    EXPECT_TRUE(errors.at(0).at(1).toString().contains("libportaudio2"))
        << errors.at(0).at(1).toString().toStdString();

    audio_system_.load_error.reset();
    service.startListening();
    EXPECT_EQ(controller_.state(), "listening") << "an installed library is used at once";
    ASSERT_TRUE(testing::wait_until([&] { return !cues_played().isEmpty(); }));
    EXPECT_EQ(cues_played(), QStringList{"start"}) << "no error cue came first";
}

TEST_F(RecordingLifecycleTest, AnEngineThatIsNoProviderIsRefusedBeforeTheUserSpeaks) {
    settings_.setSoundCues(true);
    settings_.setEngine(QStringLiteral("acme"));
    DictationService &service = make_service(fake_cues());
    QSignalSpy errors(&service, &DictationService::errorOccurred);

    service.startListening();

    EXPECT_EQ(controller_.state(), "error");
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "unknown engine: acme");
    EXPECT_EQ(errors.at(0).at(1).toString(), "Pick an engine in the selector.");
    EXPECT_EQ(audio_system_.streams_opened, 0) << "nothing was recorded only to be thrown away";
    EXPECT_TRUE(cues_played().isEmpty());
}

TEST_F(RecordingLifecycleTest, AFailingDetectorTurnsAutoStopOffWithOneWarning) {
    dikto::testing::LogCapture dictation_log("dikto.dictation");
    settings_.setVadEnabled(true);
    settings_.setSilenceAutostopSeconds(0.1);
    auto detector_calls = std::make_shared<std::atomic<int>>(0);
    DictationService &service = make_service();
    service.use_detector_factory(
        [detector_calls] { return std::make_unique<FailingDetector>(detector_calls); });
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);

    for (int recording = 1; recording <= 2; ++recording) {
        service.startListening();
        speak(10, 0.5F);
        speak(10, 0.0F);
        EXPECT_EQ(controller_.state(), "listening") << "the recording goes on";
        service.stopListening();
        ASSERT_TRUE(wait_until_settled());
        EXPECT_EQ(finals.count(), recording);
        EXPECT_EQ(heard_->last().size(), 32000U);
        EXPECT_EQ(*detector_calls, recording) << "the detector is not asked again";
        EXPECT_EQ(dictation_log.starting_with("vad_failed").size(),
                  static_cast<std::size_t>(recording))
            << "one warning per recording";
    }
    const auto warnings = dictation_log.starting_with("vad_failed");
    EXPECT_EQ(warnings.front().level, log::Level::Warning);
}

TEST_F(RecordingLifecycleTest, ADictationPlaysItsCuesInOrder) {
    struct Road {
        const char *name;
        std::function<void(const std::function<void(int)> &)> walk;
        QStringList cues;
    };
    // Each road waits for a cue before the next can sound: the players run detached and would
    // otherwise race to the log.
    const Road roads[] = {
        {"a dictation",
         [this](const auto &cues_heard) {
             service_->startListening();
             cues_heard(1);
             speak(10);
             service_->stopListening();
             ASSERT_TRUE(wait_until_settled());
             EXPECT_EQ(controller_.state(), "idle");
         },
         {"start", "stop"}},
        {"a tap",
         [this](const auto &cues_heard) {
             service_->startListening();
             cues_heard(1);
             service_->stopListening();
         },
         {"start", "stop"}},
        {"a microphone that cannot be opened",
         [this](const auto &) {
             audio_system_.open_error = "Device unavailable";
             service_->startListening();
         },
         {"error"}},
        {"a transcription that fails",
         [this](const auto &cues_heard) {
             probe_->fail_transcribe = true;
             // The model load waits until the stop cue is heard, so the failure cannot overtake it.
             probe_->load_gate = std::make_shared<dictation::OneShotEvent>();
             service_->startListening();
             cues_heard(1);
             speak(10);
             service_->stopListening();
             cues_heard(2);
             probe_->load_gate->set();
             ASSERT_TRUE(wait_until_settled());
         },
         {"start", "stop", "error"}},
        {"a microphone lost mid-recording",
         [this](const auto &cues_heard) {
             service_->startListening();
             cues_heard(1);
             speak(10);
             audio_system_.end_stream();
             ASSERT_TRUE(wait_until_settled());
             EXPECT_EQ(controller_.state(), "idle");
         },
         {"start", "error"}},
    };
    settings_.setSoundCues(true);
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        audio_system_.open_error.reset();
        probe_->fail_transcribe = false;
        controller_.reset();
        make_service(fake_cues());
        const auto cues_heard = [&](int count) {
            ASSERT_TRUE(testing::wait_until([&] { return cues_played().size() >= count; }));
        };

        road.walk(cues_heard);

        cues_heard(static_cast<int>(road.cues.size()));
        EXPECT_EQ(cues_played(), road.cues);
        service_->shutdown();
        service_.reset();
    }
}

// A toggle while the previous dictation is transcribing starts the next recording at once; it is
// transcribed after the first, and both are delivered.
TEST_F(RecordingLifecycleTest, AToggleWhileTranscribingRecordsAnotherThatWaitsItsTurn) {
    probe_->load_gate = std::make_shared<dictation::OneShotEvent>();
    DictationService &service = make_service();
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);
    QSignalSpy preparing(&service, &DictationService::preparingDelivery);
    service.startListening();
    speak(10);
    service.toggle();
    ASSERT_EQ(controller_.state(), "transcribing");

    service.toggle();
    EXPECT_EQ(controller_.state(), "listening");
    EXPECT_EQ(audio_system_.streams_opened, 2) << "a new recording at once";
    service.startListening();
    EXPECT_EQ(audio_system_.streams_opened, 2) << "a start while listening changes nothing";
    speak(10);
    service.stopListening();
    EXPECT_EQ(controller_.state(), "transcribing");
    EXPECT_EQ(preparing.count(), 2);
    EXPECT_EQ(service.waitingTranscriptions(), 1);

    probe_->load_gate->set();
    ASSERT_TRUE(wait_until_settled());
    EXPECT_EQ(controller_.state(), "idle");
    EXPECT_EQ(finals.count(), 2);
    EXPECT_EQ(heard_->count(), 2);
}

TEST_F(RecordingLifecycleTest, RealSpeechThenSilenceStopsTheDictationByItself) {
    // The pinned Silero model and ONNX Runtime where an installation puts them.
    const std::filesystem::path data = paths::data_dir();
    std::filesystem::create_directories(data / "vad");
    std::filesystem::create_directories(data / "onnxruntime");
    std::filesystem::create_symlink(testing::pinned_silero_model(), data / "vad/silero_vad.onnx");
    std::filesystem::create_symlink(testing::pinned_onnxruntime_library(),
                                    data / "onnxruntime/libonnxruntime.so.1");
    constexpr double silence_seconds = 1.0;
    settings_.setVadEnabled(true);
    settings_.setSilenceAutostopSeconds(silence_seconds);
    // "And so my fellow Americans", then the microphone hears only silence.
    const testing::WavAudio speech = testing::read_wav(testing::jfk_wav_path());
    const QString phrase = home_.path() + QStringLiteral("/phrase.wav");
    ASSERT_TRUE(testing::write_wav(
        phrase, {speech.samples.begin(), speech.samples.begin() + speech.sample_rate * 23 / 10},
        speech.sample_rate));
    testing::VirtualMicrophone microphone;
    ASSERT_TRUE(microphone.running()) << microphone.error().toStdString();
    DictationService &service = make_service(nullptr, false);
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);

    service.startListening();
    ASSERT_TRUE(wait_for_captured_blocks(service, 10));
    microphone.play_async(phrase);
    ASSERT_TRUE(testing::wait_until([&] { return controller_.app_state() != AppState::Listening; },
                                    std::chrono::seconds(20)))
        << "the dictation did not stop by itself";
    ASSERT_TRUE(wait_until_settled());

    ASSERT_EQ(finals.count(), 1);
    EXPECT_GT(loud_seconds(heard_->last(), 0.02), 1.5) << "the phrase was transcribed";
    // The recording ends after the silence (the engine may have been given it without its
    // trailing silence, decoded during the pause). The detector may call the speech over a frame
    // or two before the loudness falls under the gate, so the measured silence can fall short of
    // the setting by that much.
    const audio::Samples recording = service.last_recording();
    EXPECT_GE(seconds_after_loud(recording, 0.02), silence_seconds - 0.25);
    EXPECT_LT(seconds_after_loud(recording, 0.02), silence_seconds + 2.0);
}

// Settings that change which engine a dictation needs, each with the change signals it makes.
struct EngineSettingChange {
    const char *name;
    std::function<void(SettingsService &)> apply;
    int status_changes;
};

const EngineSettingChange ENGINE_SETTING_CHANGES[] = {
    {"model_id", [](SettingsService &s) { s.setModelId(QStringLiteral("another-model")); }, 1},
    {"engine",
     [](SettingsService &s) {
         s.setEngine(QStringLiteral("groq"));
         s.setEngine(QStringLiteral("local"));
     },
     2},
    {"active_language",
     [](SettingsService &s) {
         s.setActiveLanguage(s.activeLanguage() == QLatin1String("en") ? QStringLiteral("sv")
                                                                       : QStringLiteral("en"));
     },
     1},
    {"language_models", [](SettingsService &s) { s.set_language_model("ml", MODEL_ID); }, 1},
    {"stt_device", [](SettingsService &s) { s.setSttDevice(QStringLiteral("cpu")); }, 1},
};

TEST_F(RecordingLifecycleTest, EngineSettingChangesAfterADictationDropTheLoadedEngine) {
    for (const EngineSettingChange &change : ENGINE_SETTING_CHANGES) {
        SCOPED_TRACE(change.name);
        DictationService &service = make_service();
        service.startListening();
        speak(10);
        service.stopListening();
        ASSERT_TRUE(wait_until_settled());
        const std::shared_ptr<InstrumentedEngine> engine = built_->last();
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(engine->is_loaded()) << "the engine stays loaded between dictations";
        QSignalSpy status(&service, &DictationService::modelStatusChanged);

        change.apply(settings_);

        EXPECT_EQ(status.count(), change.status_changes);
        EXPECT_TRUE(testing::wait_until([&] { return engine->unloads == 1; }));
        EXPECT_FALSE(engine->is_loaded());
        service_->shutdown();
        service_.reset();
    }
}

TEST_F(RecordingLifecycleTest, EngineSettingChangesDuringARecordingDiscardItsPrewarm) {
    for (const EngineSettingChange &change : ENGINE_SETTING_CHANGES) {
        SCOPED_TRACE(change.name);
        probe_->constructed = 0;
        DictationService &service = make_service();
        QSignalSpy status(&service, &DictationService::modelStatusChanged);
        QSignalSpy finals(&service, &DictationService::finalTextForDelivery);
        service.startListening();
        ASSERT_TRUE(testing::wait_until([&] { return probe_->constructed == 1; }))
            << "the recording prewarms its engine";
        speak(10);

        change.apply(settings_);
        service.stopListening();
        ASSERT_TRUE(wait_until_settled());

        EXPECT_EQ(status.count(), change.status_changes);
        EXPECT_EQ(finals.count(), 1);
        EXPECT_EQ(probe_->constructed, 2) << "the transcription loaded a fresh engine";
        service_->shutdown();
        service_.reset();
    }
}

}  // namespace
}  // namespace dikto
