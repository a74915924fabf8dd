#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "core/audio/conversion.h"
#include "core/dictation/dictation_service.h"
#include "core/engines/whisper_cpp_engine.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "core/vad/vad_backend.h"
#include "tests/core/audio/fake_audio_system.h"
#include "tests/support/app_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"
#include "whisper_test_model.h"

namespace dikto {
namespace {

constexpr int CHAIN_TOKENS = 4;
constexpr float SPEECH = 0.2F;
constexpr float SILENCE = 0.0F;

// Speech wherever the signal is loud: the test speaks with a steady tone and pauses with zeros.
class LevelDetector : public vad::VadBackend {
public:
    QString name() const override { return QStringLiteral("level"); }
    float prob(std::span<const float> frame) override {
        return audio::root_mean_square(frame) >= SPEECH / 2 ? 0.95F : 0.0F;
    }
};

// A whisper.cpp engine whose first transcription fails, as a decode error during the recording.
class FailingOnceEngine : public engines::WhisperCppEngine {
public:
    using WhisperCppEngine::WhisperCppEngine;
    engines::TranscribeResult transcribe_continuing(std::span<const float> audio,
                                                    const QString &preceding_text,
                                                    const std::optional<QString> &language,
                                                    const engines::SegmentCallback &on_segment,
                                                    const std::atomic<bool> *stop) override {
        if (!failed_.exchange(true))
            throw std::runtime_error("decoder failed");
        return WhisperCppEngine::transcribe_continuing(audio, preceding_text, language,
                                                       on_segment, stop);
    }

private:
    std::atomic<bool> failed_{false};
};

QString chain_times(int count) {
    QStringList parts;
    for (int index = 0; index < count; ++index)
        parts << testing::scripted_model_text(CHAIN_TOKENS);
    return parts.join(QLatin1Char(' '));
}

// The service over a fake microphone the test speaks into at 16 kHz, a level detector and a
// scripted whisper.cpp model that writes the same four words in every decode, so the final text
// tells how many stretches were decoded. The model is a miniature one, quick to decode; the
// tests that need a decode still running when something happens use a tiny-shaped one, whose
// decodes cost what a real tiny model's do.
class LiveDecodingTest : public ::testing::Test {
protected:
    explicit LiveDecodingTest(testing::ModelShape shape = testing::ModelShape::Miniature)
        : shape_(shape),
          model_id_(shape == testing::ModelShape::Tiny ? QStringLiteral("scripted-tiny")
                                                       : QStringLiteral("scripted-miniature")) {}

    // Each suite writes its own model, once.
    static void SetUpTestSuite() { model_dir_ = new QTemporaryDir(); }
    static void TearDownTestSuite() {
        delete model_dir_;
        model_dir_ = nullptr;
    }

    void SetUp() override {
        settings_.setSoundCues(false);
        settings_.setVadEnabled(true);
        audio_system_.devices = {{0, QStringLiteral("Built-in Audio"), 16000, true}};
        // Written once per suite and copied: a tiny-shaped model is about 75 MB.
        const QString source = model_dir_->filePath(model_id_ + QStringLiteral(".bin"));
        const QString catalog = model_dir_->filePath(QStringLiteral("catalog.json"));
        if (!QFile::exists(source)) {
            testing::install_scripted_test_model(model_dir_->path(), catalog, model_id_, shape_,
                                                 CHAIN_TOKENS);
        }
        const QString models = models::models_dir(settings_.models_dir_value());
        QDir().mkpath(models);
        QDir().mkpath(QFileInfo(models::user_catalog_path()).path());
        ASSERT_TRUE(QFile::copy(source, models + QStringLiteral("/") + model_id_ +
                                            QStringLiteral(".bin")));
        ASSERT_TRUE(QFile::copy(catalog, models::user_catalog_path()));
    }

    void TearDown() override {
        if (service_) {
            EXPECT_TRUE(settled());
            service_->shutdown();
        }
    }

    DictationService &make_service(dictation::EngineFactory factory = {}) {
        service_ = std::make_unique<DictationService>(&controller_, &settings_, nullptr,
                                                      std::move(factory));
        service_->use_audio_system(&audio_system_);
        service_->use_detector_factory([] { return std::make_unique<LevelDetector>(); });
        return *service_;
    }

    // Tenths of a second of speech or silence, as the device delivers them.
    void say(int tenths, float value = SPEECH) {
        for (int i = 0; i < tenths; ++i)
            audio_system_.deliver_block(std::vector<float>(1600, value));
    }
    void pause(int tenths) { say(tenths, SILENCE); }

    bool settled(std::chrono::milliseconds timeout = std::chrono::seconds(120)) {
        return testing::wait_until(
            [&] {
                const AppState state = controller_.app_state();
                return state != AppState::Listening && state != AppState::Transcribing;
            },
            timeout);
    }

    // The final transcription's log line.
    std::string completion() {
        const auto lines = log_.starting_with("transcription_complete");
        return lines.empty() ? std::string() : lines.back().message;
    }

    const testing::ModelShape shape_;
    const QString model_id_;
    static inline QTemporaryDir *model_dir_ = nullptr;
    testing::LogCapture log_{"dikto.dictation", log::Level::Info};
    testing::TempHome home_;
    SettingsService settings_{home_.path() + QStringLiteral("/config/dikto/config.json")};
    AppController controller_;
    testing::FakeAudioSystem audio_system_;
    std::unique_ptr<DictationService> service_;
};

TEST_F(LiveDecodingTest, AStopInThePauseUsesTheSpeculationAndSpeechAfterItDropsIt) {
    struct Case {
        const char *name;
        int speech_after_pause;  // tenths of a second
        const char *completion;
    };
    const Case cases[] = {
        // Delivered from the speculation, without a decode after the stop.
        {"stop in the pause", 0, "speculation_used=1"},
        // One decode of all the speech, no mixture.
        {"speech after the pause", 10,
         "audio_seconds=3.80 tail_seconds=3.80 engine_wait_seconds"},
    };
    DictationService &service = make_service();
    QSignalSpy partials(&service, &DictationService::partialText);
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        partials.clear();
        finals.clear();

        service.startListening();
        say(20);
        pause(8);
        // The speculation's text is shown while the user is still there.
        ASSERT_TRUE(testing::wait_until([&] { return partials.count() > 0; },
                                        std::chrono::seconds(60)));
        EXPECT_EQ(partials.at(0).at(0).toString(), chain_times(1));
        EXPECT_EQ(controller_.state(), "listening");
        say(test.speech_after_pause);
        const std::size_t decodes_before_stop = log_.starting_with("live_decode ").size();
        service.stopListening();
        ASSERT_TRUE(settled());

        ASSERT_EQ(finals.count(), 1);
        EXPECT_EQ(finals.at(0).at(0).toString(), chain_times(1));
        EXPECT_NE(completion().find(test.completion), std::string::npos) << completion();
        EXPECT_EQ(log_.starting_with("live_decode ").size(), decodes_before_stop);
    }
}

TEST_F(LiveDecodingTest, ALongDictationCommitsClosedStretchesWhileRecording) {
    DictationService &service = make_service();
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);

    service.startListening();
    // Pauses at about 11, 22, 33, 44 and 55 s; the pauses at 22 and 44 s close 20 s or more.
    for (int stretch = 0; stretch < 5; ++stretch) {
        say(100);
        pause(10);
    }
    const auto committed = [&] {
        std::size_t count = 0;
        for (const auto &line : log_.starting_with("live_decode "))
            count += line.message.find("committed=1") != std::string::npos ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(testing::wait_until([&] { return committed() == 2; }, std::chrono::seconds(120)));
    EXPECT_EQ(controller_.state(), "listening") << "committed during the recording";
    service.stopListening();
    ASSERT_TRUE(settled());

    ASSERT_EQ(finals.count(), 1);
    // Two committed stretches and the tail: each of the three decodes wrote the chain once.
    EXPECT_EQ(finals.at(0).at(0).toString(), chain_times(3));
    EXPECT_NE(completion().find("stretches_committed=2"), std::string::npos) << completion();
}

TEST_F(LiveDecodingTest, WithoutAPauseOrWithTheSettingOffTheStopDecodesTheWholeRecording) {
    struct Case {
        const char *name;
        bool setting;
        bool pauses;
        bool live;
    };
    const Case cases[] = {
        {"no pause", true, false, true},
        {"setting off", false, true, false},
    };
    DictationService &service = make_service();
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        settings_.setDecodeWhileSpeaking(test.setting);
        const std::size_t finals_before = static_cast<std::size_t>(finals.count());
        const std::size_t decodes_before = log_.starting_with("live_decode").size();

        service.startListening();
        say(30);
        if (test.pauses) {
            pause(8);
            say(10);
        }
        service.stopListening();
        ASSERT_TRUE(settled());

        ASSERT_EQ(static_cast<std::size_t>(finals.count()), finals_before + 1);
        EXPECT_EQ(finals.last().at(0).toString(), chain_times(1));
        EXPECT_EQ(log_.starting_with("live_decode").size(), decodes_before);
        EXPECT_EQ(completion().find("live=1") != std::string::npos, test.live) << completion();
    }
}

class LiveDecodingWithSlowDecodesTest : public LiveDecodingTest {
protected:
    LiveDecodingWithSlowDecodesTest() : LiveDecodingTest(testing::ModelShape::Tiny) {}
};

TEST_F(LiveDecodingWithSlowDecodesTest,
       ADecodeErrorOrAModelChangeDuringTheRecordingFallsBackToOneWholeDecode) {
    const QString model_path = models::models_dir(settings_.models_dir_value()) +
                               QStringLiteral("/") + model_id_ + QStringLiteral(".bin");
    for (const bool fail : {true, false}) {
        SCOPED_TRACE(fail ? "decode error" : "language change");
        DictationService &service =
            fail ? make_service([model_path](const models::CatalogModel &, int threads,
                                             const QString &) {
                return std::make_shared<FailingOnceEngine>(model_path, threads);
            })
                 : make_service();
        QSignalSpy partials(&service, &DictationService::partialText);
        QSignalSpy finals(&service, &DictationService::finalTextForDelivery);
        QSignalSpy errors(&service, &DictationService::errorOccurred);
        const std::size_t fallbacks_before = log_.starting_with("live_fallback").size();

        service.startListening();
        say(20);
        pause(8);
        if (fail) {
            ASSERT_TRUE(testing::wait_until(
                [&] { return !log_.starting_with("live_decode_failed").empty(); },
                std::chrono::seconds(60)));
        } else {
            // While the speculation runs on the engine the change unloads.
            settings_.setActiveLanguage(QStringLiteral("en"));
        }
        say(10);
        pause(8);
        service.stopListening();
        ASSERT_TRUE(settled());

        EXPECT_EQ(errors.count(), 0);
        ASSERT_EQ(finals.count(), 1);
        EXPECT_EQ(finals.at(0).at(0).toString(), chain_times(1));
        EXPECT_EQ(log_.starting_with("live_fallback").size(), fallbacks_before + 1);
        EXPECT_EQ(completion().find("live=1"), std::string::npos) << completion();
        service_->shutdown();
        service_.reset();
    }
}

TEST_F(LiveDecodingWithSlowDecodesTest, QuittingDuringTheRecordingLeavesNoStrayText) {
    DictationService &service = make_service();
    QSignalSpy partials(&service, &DictationService::partialText);
    QSignalSpy finals(&service, &DictationService::finalTextForDelivery);

    service.startListening();
    say(20);
    pause(8);
    // The speculation has its engine and is decoding when the application quits.
    testing::wait_until([] { return false; }, std::chrono::milliseconds(300));
    service.shutdown();
    // Long enough for the speculation to have ended and reported.
    EXPECT_FALSE(testing::wait_until([&] { return partials.count() + finals.count() > 0; },
                                     std::chrono::seconds(6)));

    EXPECT_EQ(partials.count(), 0);
    EXPECT_EQ(finals.count(), 0);
    service_.reset();
}

}  // namespace
}  // namespace dikto
