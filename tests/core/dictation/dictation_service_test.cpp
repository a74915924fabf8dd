#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "cloud_server.h"
#include "core/cloudproviders/cloud_providers_controller.h"
#include "core/dictation/cloud_engine_factory.h"
#include "core/dictation/dictation_service.h"
#include "core/dictation/idle/idle_unloader.h"
#include "core/dictation/transcription_language.h"
#include "core/dictation/work_settings.h"
#include "core/engines/engine_errors.h"
#include "core/engines/whisper_cpp_engine.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "core/usage/usage_tracker.h"
#include "tests/support/app_process.h"
#include "tests/support/memory_secret_store.h"
#include "tests/support/temp_home.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

namespace dikto {
namespace {

const QString MODEL_ID = QStringLiteral("test-tiny");

// A local engine whose load fails, for the error road.
class FailingEngine : public engines::STTEngine {
public:
    QString id() const override { return QStringLiteral("whispercpp"); }
    bool is_loaded() const override { return false; }
    void load() override {
        throw engines::EngineUnavailable("model file is damaged", "Download it again.");
    }
    void unload() override {}
    engines::TranscribeResult transcribe(std::span<const float>, const std::optional<QString> &,
                                         const engines::SegmentCallback &) override {
        throw engines::EngineNotLoaded();
    }
};

// A loaded engine whose decodes wait until the test lets one through, or until it is interrupted.
// Each decode's text says which it was, so the order of delivery shows.
class GatedEngine : public engines::STTEngine {
public:
    QString id() const override { return QStringLiteral("whispercpp"); }
    bool is_loaded() const override { return true; }
    void load() override {}
    void unload() override {
        std::lock_guard guard(mutex_);
        ++unloads_;
    }
    void interrupt() override {
        std::lock_guard guard(mutex_);
        ++interrupts_;
        changed_.notify_all();
    }
    engines::TranscribeResult transcribe(std::span<const float>, const std::optional<QString> &,
                                         const engines::SegmentCallback &) override {
        std::unique_lock lock(mutex_);
        const int number = ++started_;
        const int interrupts_before = interrupts_;
        changed_.wait(lock, [&] { return opened_ >= number || interrupts_ != interrupts_before; });
        if (interrupts_ != interrupts_before) {
            throw std::runtime_error("decode interrupted");
        }
        engines::TranscribeResult result;
        result.segments.push_back(
            engines::Segment{QStringLiteral("Dictation %1.").arg(number), 0, 1000});
        return result;
    }

    void let_one_through() {
        std::lock_guard guard(mutex_);
        ++opened_;
        changed_.notify_all();
    }
    int started() const {
        std::lock_guard guard(mutex_);
        return started_;
    }
    int unloads() const {
        std::lock_guard guard(mutex_);
        return unloads_;
    }

private:
    mutable std::mutex mutex_;  // guards the counts, shared by the test and the workers
    std::condition_variable changed_;
    int started_ = 0;
    int opened_ = 0;
    int interrupts_ = 0;
    int unloads_ = 0;
};

// Builds every engine as that one.
dictation::EngineFactory always(std::shared_ptr<GatedEngine> engine) {
    return [engine](const models::CatalogModel &, int, const QString &) { return engine; };
}

// The service in a private home with a generated whisper.cpp model installed and a virtual
// microphone that plays real speech.
class DictationServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { microphone_ = new testing::VirtualMicrophone(); }
    static void TearDownTestSuite() {
        delete microphone_;
        microphone_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(microphone_->running()) << microphone_->error().toStdString();
        settings_.setSoundCues(false);
    }

    void install_model() {
        testing::install_random_test_model(models::models_dir(settings_.models_dir_value()),
                                           models::user_catalog_path(), MODEL_ID,
                                           testing::ModelShape::Miniature);
    }

    // Two seconds of real speech as a file the microphone can play.
    QString speech_clip() {
        const testing::WavAudio speech = testing::read_wav(testing::jfk_wav_path());
        const std::vector<float> clip(speech.samples.begin(),
                                      speech.samples.begin() + 2 * speech.sample_rate);
        const QString path = home_.path() + QStringLiteral("/clip.wav");
        testing::write_wav(path, clip, speech.sample_rate);
        return path;
    }

    static inline testing::VirtualMicrophone *microphone_ = nullptr;
    testing::TempHome home_;
    SettingsService settings_{home_.path() + QStringLiteral("/config/dikto/config.json")};
    AppController controller_;
};

TEST_F(DictationServiceTest, RefusesToStartWithoutAModel) {
    DictationService service(&controller_, &settings_);
    QSignalSpy errors(&service, &DictationService::errorOccurred);

    service.startListening();

    EXPECT_EQ(controller_.state(), "error");
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "No speech model installed");
    EXPECT_EQ(errors.at(0).at(1).toString(),
              "Download a model on the Models page, or run the setup guide from there.");
    EXPECT_EQ(service.modelName(), "");
}

TEST_F(DictationServiceTest, DictatesWhatTheEngineAloneHearsInTheSameSamples) {
    install_model();
    DictationService service(&controller_, &settings_);
    EXPECT_EQ(service.modelName(), "Test Tiny");
    QSignalSpy states(&controller_, &AppController::stateChanged);
    QSignalSpy preparing(&service, &DictationService::preparingDelivery);
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);
    QSignalSpy aborted(&service, &DictationService::deliveryAborted);

    service.startListening();
    ASSERT_EQ(controller_.state(), "listening");
    ASSERT_TRUE(microphone_->play(speech_clip()));
    service.toggle();
    ASSERT_TRUE(testing::wait_until([&] { return controller_.state() != "transcribing"; },
                                    std::chrono::seconds(60)));

    EXPECT_EQ(controller_.state(), "idle");
    EXPECT_EQ(preparing.count(), 1);
    QStringList seen;
    for (const auto &change : states) {
        seen << change.at(0).toString();
    }
    EXPECT_EQ(seen, (QStringList{"listening", "transcribing", "idle"}));
    ASSERT_TRUE(service.hasLastRecording());

    const audio::Samples recording = service.last_recording();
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
        EXPECT_EQ(aborted.count(), 1);
        EXPECT_EQ(finals.count(), 0);
    } else {
        ASSERT_EQ(finals.count(), 1);
        EXPECT_EQ(finals.at(0).at(0).toString(), expected);
        EXPECT_TRUE(finals.at(0).at(1).toBool()) << "a live recording";
    }
}

TEST_F(DictationServiceTest, ATapIsDroppedSilently) {
    install_model();
    DictationService service(&controller_, &settings_);
    QSignalSpy preparing(&service, &DictationService::preparingDelivery);
    QSignalSpy errors(&service, &DictationService::errorOccurred);

    service.startListening();
    service.startListening();  // a second start changes nothing
    service.stopListening();

    EXPECT_EQ(controller_.state(), "idle");
    EXPECT_EQ(preparing.count(), 0);
    EXPECT_EQ(errors.count(), 0);
    EXPECT_FALSE(service.hasLastRecording());
}

TEST_F(DictationServiceTest, AModelDeletedDuringTheRecordingEndsSilently) {
    install_model();
    DictationService service(&controller_, &settings_);
    QSignalSpy preparing(&service, &DictationService::preparingDelivery);
    QSignalSpy errors(&service, &DictationService::errorOccurred);

    service.startListening();
    ASSERT_TRUE(microphone_->play(speech_clip()));
    ASSERT_TRUE(
        QFile::remove(models::models_dir(settings_.models_dir_value()) + "/" + MODEL_ID + ".bin"));
    service.stopListening();

    EXPECT_EQ(controller_.state(), "idle");
    EXPECT_EQ(preparing.count(), 0);
    EXPECT_EQ(errors.count(), 0);
    EXPECT_TRUE(service.hasLastRecording()) << "the audio is kept for export";
}

TEST_F(DictationServiceTest, ALoadFailureEndsTheDictationWithItsMessageAndHint) {
    install_model();
    DictationService service(&controller_, &settings_, nullptr,
                             [](const models::CatalogModel &, int, const QString &) {
                                 return std::make_shared<FailingEngine>();
                             });
    QSignalSpy errors(&service, &DictationService::errorOccurred);
    QSignalSpy aborted(&service, &DictationService::deliveryAborted);

    service.startListening();
    ASSERT_TRUE(microphone_->play(speech_clip()));
    service.stopListening();
    ASSERT_TRUE(
        testing::wait_until([&] { return aborted.count() == 1; }, std::chrono::seconds(30)));

    EXPECT_EQ(controller_.state(), "error");
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "model file is damaged");
    EXPECT_EQ(errors.at(0).at(1).toString(), "Download it again.");
    EXPECT_TRUE(aborted.at(0).at(0).toBool());

    service.startListening();
    EXPECT_EQ(controller_.state(), "listening") << "an error is not sticky";
    service.shutdown();
}

TEST_F(DictationServiceTest, DictatesThroughACloudProviderWithTheStoredKey) {
    testing::CloudServer server;
    server.script(
        {{200,
          R"({"text": "Ask not what your country can do for you."})",
          {"Content-Type: application/json"}},
         // A transcript with a bell and a right-to-left override in it.
         {200, R"({"text": "Ask\u0007 not.\u202e"})", {"Content-Type: application/json"}}});
    testing::MemorySecretStore keys;
    keys.write(QStringLiteral("openai"), QStringLiteral("sk-dictation-key"));
    settings_.setEngine(QStringLiteral("openai"));
    DictationService service(&controller_, &settings_, nullptr, {}, nullptr,
                             dictation::default_cloud_engine_factory(&keys, server.host_url()));
    EXPECT_EQ(service.modelName(), "OpenAI \u2014 gpt-4o-mini-transcribe");
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);

    service.startListening();
    ASSERT_EQ(controller_.state(), "listening") << "no local model is needed";
    ASSERT_TRUE(microphone_->play(speech_clip()));
    service.toggle();
    ASSERT_TRUE(testing::wait_until([&] { return controller_.state() != "transcribing"; },
                                    std::chrono::seconds(30)));

    ASSERT_EQ(finals.count(), 1);
    EXPECT_EQ(finals.at(0).at(0).toString(), "Ask not what your country can do for you.");
    const auto requests = server.received();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/v1/audio/transcriptions");
    EXPECT_EQ(requests[0].header("authorization"), "Bearer sk-dictation-key");
    EXPECT_TRUE(requests[0].body.contains("RIFF")) << "the recording went up as WAV";

    // A corrected key is used by the next dictation, and a removed one is not used at all.
    cloudproviders::CloudProvidersController providers(nullptr, &keys);
    QObject::connect(&providers, &cloudproviders::CloudProvidersController::keyChanged, &service,
                     &DictationService::forgetCloudEngine);
    const auto dictate = [&] {
        service.startListening();
        ASSERT_TRUE(microphone_->play(speech_clip()));
        service.toggle();
        ASSERT_TRUE(testing::wait_until([&] { return controller_.state() != "transcribing"; },
                                        std::chrono::seconds(30)));
    };
    providers.setKey(QStringLiteral("openai"), QStringLiteral("sk-corrected-key"));
    dictate();
    ASSERT_EQ(server.received().size(), 2u);
    EXPECT_EQ(server.received()[1].header("authorization"), "Bearer sk-corrected-key");
    ASSERT_EQ(finals.count(), 2);
    EXPECT_EQ(finals.at(1).at(0).toString(), "Ask not.") << "control characters are not delivered";
    providers.deleteKey(QStringLiteral("openai"));
    QSignalSpy removed(&service, &DictationService::errorOccurred);
    dictate();
    EXPECT_EQ(server.received().size(), 2u) << "no request with the removed key";
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toString(), "no API key stored for OpenAI");

    keys.remove(QStringLiteral("openai"));
    settings_.setEngine(QStringLiteral("groq"));
    QSignalSpy errors(&service, &DictationService::errorOccurred);
    service.startListening();
    ASSERT_TRUE(microphone_->play(speech_clip()));
    service.toggle();
    ASSERT_TRUE(testing::wait_until([&] { return errors.count() > 0; }, std::chrono::seconds(30)));
    EXPECT_EQ(errors.at(0).at(0).toString(), "no API key stored for Groq");
    EXPECT_EQ(errors.at(0).at(1).toString(), "Add one under Cloud providers.");
}

// Each transcription is recorded while tracking is on: a local one with the model and the length
// of the recording, a cloud one with what its engine measured for the request.
TEST_F(DictationServiceTest, RecordsTheUsageOfEachTranscriptionWhileTrackingIsOn) {
    install_model();
    testing::CloudServer server;
    server.script({{200,
                    R"({"text": "Ask not.", "usage": {"input_tokens": 31, "output_tokens": 4}})",
                    {"Content-Type: application/json"}}});
    testing::MemorySecretStore keys;
    keys.write(QStringLiteral("openai"), QStringLiteral("sk-dictation-key"));
    const auto tracker = std::make_shared<usage::UsageTracker>(
        (home_.path() + QStringLiteral("/usage.db")).toStdString());
    DictationService service(&controller_, &settings_, nullptr, {}, nullptr,
                             dictation::default_cloud_engine_factory(&keys, server.host_url()),
                             tracker);
    const auto dictate = [&] {
        service.startListening();
        ASSERT_EQ(controller_.state(), "listening");
        ASSERT_TRUE(microphone_->play(speech_clip()));
        service.toggle();
        ASSERT_TRUE(testing::wait_until([&] { return controller_.state() != "transcribing"; },
                                        std::chrono::seconds(60)));
    };

    dictate();
    EXPECT_TRUE(tracker->daily_summary().empty()) << "tracking is off by default";

    settings_.setUsageTrackingEnabled(true);
    dictate();
    const std::int64_t local_ms = static_cast<std::int64_t>(service.last_recording().size()) / 16;
    settings_.setEngine(QStringLiteral("openai"));
    dictate();

    const std::vector<usage::UsageRow> rows = tracker->daily_summary();
    ASSERT_EQ(rows.size(), 2u);
    const usage::UsageRow &local = rows[0];
    EXPECT_EQ(local.provider, "local");
    EXPECT_EQ(local.model, MODEL_ID);
    EXPECT_EQ(local.events, 1);
    EXPECT_EQ(local.audio_ms, local_ms);
    EXPECT_GT(local_ms, 1000);
    const usage::UsageRow &cloud = rows[1];
    EXPECT_EQ(cloud.provider, "openai");
    EXPECT_EQ(cloud.model, "gpt-4o-mini-transcribe");
    EXPECT_EQ(cloud.tokens_in, 31);
    EXPECT_EQ(cloud.tokens_out, 4);
    EXPECT_GT(cloud.audio_ms, 1000);
    EXPECT_FALSE(cloud.cost_uusd.has_value());
}

TEST(DictationWithoutAudioTest, MissingMicrophoneIsReportedAndRetried) {
    testing::NoAudioServer no_server;
    testing::TempHome home;
    SettingsService settings(home.path() + QStringLiteral("/config.json"));
    settings.setSoundCues(false);
    testing::install_random_test_model(models::models_dir(settings.models_dir_value()),
                                       models::user_catalog_path(), MODEL_ID,
                                       testing::ModelShape::Miniature);
    AppController controller;
    DictationService service(&controller, &settings);
    QSignalSpy errors(&service, &DictationService::errorOccurred);

    service.startListening();

    EXPECT_EQ(controller.state(), "error");
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "No microphone found");
    EXPECT_EQ(errors.at(0).at(1).toString(),
              "Connect a microphone, or check the one chosen under Settings → Audio; “Test "
              "microphone…” on the Dictation page shows what Dikto hears.");
}

// A shortcut pressed while the previous dictation was transcribing was dropped, and all that was
// said while holding it lost. It records at once; the texts arrive in the order spoken.
TEST_F(DictationServiceTest, ARecordingStartedWhileTranscribingWaitsItsTurn) {
    install_model();
    const auto engine = std::make_shared<GatedEngine>();
    DictationService service(&controller_, &settings_, nullptr, always(engine));
    QSignalSpy preparing(&service, &DictationService::preparingDelivery);
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);
    QSignalSpy refused(&service, &DictationService::actionFailed);
    const auto dictate = [&] {
        service.startListening();
        ASSERT_EQ(controller_.state(), "listening");
        ASSERT_TRUE(microphone_->play(speech_clip()));
        service.stopListening();
        ASSERT_EQ(controller_.state(), "transcribing");
    };

    dictate();
    ASSERT_TRUE(testing::wait_until([&] { return engine->started() == 1; }));
    dictate();
    EXPECT_EQ(refused.count(), 0);
    EXPECT_EQ(preparing.count(), 2);
    EXPECT_EQ(service.waitingTranscriptions(), 1);

    engine->let_one_through();
    ASSERT_TRUE(testing::wait_until([&] { return finals.count() == 1; }));
    EXPECT_EQ(finals.at(0).at(0).toString(), "Dictation 1.");
    EXPECT_EQ(controller_.state(), "transcribing") << "the second is on its way";
    EXPECT_EQ(service.waitingTranscriptions(), 0);
    engine->let_one_through();
    ASSERT_TRUE(testing::wait_until([&] { return finals.count() == 2; }));
    EXPECT_EQ(finals.at(1).at(0).toString(), "Dictation 2.");
    EXPECT_EQ(controller_.state(), "idle");
    service.shutdown();
}

// A hung or slow transcription could only be ended by quitting. A cancel ends a recording without
// transcribing it (it stays the latest recording), and ends a transcription and every one waiting
// at once: the decode is interrupted and nothing of it is delivered.
TEST_F(DictationServiceTest, ACancelEndsTheRecordingOrEveryTranscriptionAtOnce) {
    install_model();
    const auto engine = std::make_shared<GatedEngine>();
    DictationService service(&controller_, &settings_, nullptr, always(engine));
    QSignalSpy preparing(&service, &DictationService::preparingDelivery);
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);
    QSignalSpy aborted(&service, &DictationService::deliveryAborted);
    QSignalSpy errors(&service, &DictationService::errorOccurred);
    QSignalSpy cancelled(&service, &DictationService::cancelled);

    service.startListening();
    ASSERT_TRUE(microphone_->play(speech_clip()));
    service.cancel();
    EXPECT_EQ(controller_.state(), "idle");
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(preparing.count(), 0) << "a cancelled recording is not transcribed";
    EXPECT_TRUE(service.hasLastRecording()) << "but it is kept";

    for (int dictation = 0; dictation < 2; ++dictation) {
        service.startListening();
        ASSERT_TRUE(microphone_->play(speech_clip()));
        service.stopListening();
    }
    ASSERT_TRUE(testing::wait_until([&] { return engine->started() == 1; }));
    ASSERT_EQ(service.waitingTranscriptions(), 1);
    service.cancel();
    EXPECT_EQ(controller_.state(), "idle");
    EXPECT_EQ(aborted.count(), 2) << "both give up their delivery";
    EXPECT_EQ(service.waitingTranscriptions(), 0);
    testing::wait_until([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(finals.count(), 0);
    EXPECT_EQ(errors.count(), 0) << "the interrupted decode is not reported as a failure";
    EXPECT_EQ(engine->started(), 1) << "the waiting recording was never decoded";

    // The next dictation works as ever.
    service.startListening();
    ASSERT_TRUE(microphone_->play(speech_clip()));
    service.stopListening();
    engine->let_one_through();
    engine->let_one_through();
    ASSERT_TRUE(testing::wait_until([&] { return finals.count() == 1; }));
    EXPECT_EQ(controller_.state(), "idle");
    service.shutdown();
}

// A large model stayed in memory all day. After the chosen time without dictation it is unloaded,
// and the next dictation loads it again; "Never" keeps it.
TEST_F(DictationServiceTest, TheModelLeavesMemoryAfterTheChosenTimeWithoutDictation) {
    install_model();
    settings_.setModelUnloadAfter(QStringLiteral("5"));
    const auto engine = std::make_shared<GatedEngine>();
    int engines_made = 0;
    DictationService service(&controller_, &settings_, nullptr,
                             [&](const models::CatalogModel &, int, const QString &) {
                                 ++engines_made;
                                 return engine;
                             });
    service.idle_unloader()->set_minute(std::chrono::milliseconds(40));
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);
    const auto dictate = [&] {
        service.startListening();
        EXPECT_FALSE(service.idle_unloader()->waiting()) << "not while dictating";
        ASSERT_TRUE(microphone_->play(speech_clip()));
        service.stopListening();
        engine->let_one_through();
        ASSERT_TRUE(testing::wait_until([&] { return controller_.state() == "idle"; }));
    };

    dictate();
    EXPECT_TRUE(service.idle_unloader()->waiting());
    EXPECT_EQ(service.idle_unloader()->wait(), std::chrono::milliseconds(200));
    ASSERT_TRUE(testing::wait_until([&] { return engine->unloads() == 1; }));

    dictate();
    EXPECT_EQ(engines_made, 2) << "loaded again for the next dictation";
    EXPECT_EQ(finals.count(), 2);
    settings_.setModelUnloadAfter(QStringLiteral("never"));
    EXPECT_FALSE(service.idle_unloader()->waiting());
    testing::wait_until([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_EQ(engine->unloads(), 1);
    service.shutdown();
}

}  // namespace
}  // namespace dikto
