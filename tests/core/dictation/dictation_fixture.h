// SPDX-License-Identifier: MIT
#pragma once
// A dictation service over a fake audio system and instrumented engines, with a stand-in model
// installed in a private home: what the tests of a whole dictation start from.
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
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
#include "tests/core/audio/fake_audio_system.h"
#include "tests/core/dictation/instrumented_engine.h"
#include "tests/core/sounds/fake_players.h"
#include "tests/core/vad/vad_test_files.h"
#include "tests/support/app_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"

namespace dikto::dictation::testing {

inline const QString MODEL_ID = QStringLiteral("stand-in");

// What the engines of one test were asked to transcribe: the latest audio and the call count.
struct HeardAudio {
    std::mutex lock;  // guards audio and calls; transcriptions run on worker threads
    audio::Samples audio;
    int calls = 0;

    audio::Samples last() {
        std::lock_guard guard(lock);
        return audio;
    }
    int count() {
        std::lock_guard guard(lock);
        return calls;
    }
};

// The engines a service's factory built, oldest first.
struct BuiltEngines {
    std::mutex lock;  // guards engines; the factory runs on the threads that ask for an engine
    std::vector<std::shared_ptr<InstrumentedEngine>> engines;

    void add(std::shared_ptr<InstrumentedEngine> engine) {
        std::lock_guard guard(lock);
        engines.push_back(std::move(engine));
    }
    std::shared_ptr<InstrumentedEngine> last() {
        std::lock_guard guard(lock);
        return engines.empty() ? nullptr : engines.back();
    }
};

// An instrumented engine that also keeps the audio it was asked to transcribe.
class ListeningEngine : public InstrumentedEngine {
public:
    ListeningEngine(std::shared_ptr<EngineProbe> probe, QString model_id,
                    std::shared_ptr<HeardAudio> heard)
        : InstrumentedEngine(std::move(probe), std::move(model_id)), heard_(std::move(heard)) {}

    engines::TranscribeResult transcribe(std::span<const float> audio,
                                         const std::optional<QString> &language,
                                         const engines::SegmentCallback &on_segment) override {
        {
            std::lock_guard guard(heard_->lock);
            heard_->audio.assign(audio.begin(), audio.end());
            ++heard_->calls;
        }
        return InstrumentedEngine::transcribe(audio, language, on_segment);
    }

private:
    std::shared_ptr<HeardAudio> heard_;
};

class DictationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        settings_.setSoundCues(false);
        audio_system_.devices = {{0, QStringLiteral("Built-in Audio"), 16000, true}};
        install_stand_in_model();
    }

    void TearDown() override {
        if (probe_->load_gate) {
            probe_->load_gate->set();
        }
        if (service_) {
            EXPECT_TRUE(dikto::testing::wait_until(
                [&] { return controller_.app_state() != AppState::Transcribing; }));
            service_->shutdown();
        }
    }

    // A model file the registry takes as installed; the engines never read it.
    void install_stand_in_model() {
        const QString directory = models::models_dir(settings_.models_dir_value());
        QDir().mkpath(directory);
        const QByteArray bytes("stand-in weights");
        QFile model(directory + QStringLiteral("/") + MODEL_ID + QStringLiteral(".bin"));
        ASSERT_TRUE(model.open(QIODevice::WriteOnly));
        model.write(bytes);
        model.close();
        const QString entry =
            QStringLiteral(
                R"({"models": [{"id": "%1", "name": "Stand-in", "engine": "whispercpp",
                    "format": "ggml", "languages": ["multi"], "tier": "tiny",
                    "url": "https://models.invalid/%1.bin", "sha256": "%2", "size_bytes": %3,
                    "license": {"id": "MIT", "url": "https://opensource.org/licenses/MIT"}}]})")
                .arg(MODEL_ID,
                     QString::fromLatin1(
                         QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()))
                .arg(bytes.size());
        const QString catalog_path = models::user_catalog_path();
        QDir().mkpath(QFileInfo(catalog_path).path());
        QFile catalog(catalog_path);
        ASSERT_TRUE(catalog.open(QIODevice::WriteOnly));
        catalog.write(entry.toUtf8());
    }

    // The service; over the fake audio system unless told to use the process's PortAudio.
    DictationService &make_service(sounds::CuePlayer *cues = nullptr, bool fake_audio = true) {
        service_ = std::make_unique<DictationService>(
            &controller_, &settings_, nullptr,
            [probe = probe_, heard = heard_, built = built_](const models::CatalogModel &model, int,
                                                             const QString &) {
                auto engine = std::make_shared<ListeningEngine>(probe, model.id, heard);
                built->add(engine);
                return engine;
            },
            cues);
        if (fake_audio) {
            service_->use_audio_system(&audio_system_);
        }
        return *service_;
    }

    // Cues through a fake command-line player, replacing any earlier one; give it to
    // make_service. The player's calls() are the cues played, in the order they started.
    sounds::CuePlayer *fake_cues() {
        cues_.reset();
        players_.reset();
        players_ =
            std::make_unique<dikto::testing::FakePlayers>(QStringList{QStringLiteral("pw-play")});
        cues_ = std::make_unique<sounds::CuePlayer>();
        return cues_.get();
    }

    QStringList cues_played() const {
        QStringList names;
        for (const QString &call : players_->calls()) {
            names << QFileInfo(call.section(' ', -1)).completeBaseName();
        }
        return names;
    }

    // Tenths of a second of a steady tone, as the device delivers them.
    void speak(int tenths, float value = 0.1F) {
        for (int i = 0; i < tenths; ++i) {
            audio_system_.deliver_block(std::vector<float>(1600, value));
        }
    }

    bool wait_until_settled(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return dikto::testing::wait_until(
            [&] {
                const AppState state = controller_.app_state();
                return state != AppState::Listening && state != AppState::Transcribing;
            },
            timeout);
    }

    // After the recording started: true once the service's recorder has taken that many more
    // blocks from the device. The level cannot tell, as a silent microphone never changes it.
    static bool wait_for_captured_blocks(DictationService &service, int blocks) {
        auto *recorder = service.findChild<audio::AudioRecorder *>();
        if (recorder == nullptr)
            return false;
        QSignalSpy captured(recorder, &audio::AudioRecorder::frameCaptured);
        return dikto::testing::wait_until([&] { return captured.count() > blocks; });
    }

    static QStringList states(const QSignalSpy &spy) {
        QStringList seen;
        for (const auto &change : spy) {
            seen << change.at(0).toString();
        }
        return seen;
    }

    dikto::testing::TempHome home_;
    SettingsService settings_{home_.path() + QStringLiteral("/config/dikto/config.json")};
    AppController controller_;
    dikto::testing::FakeAudioSystem audio_system_;
    std::shared_ptr<EngineProbe> probe_ = std::make_shared<EngineProbe>();
    std::shared_ptr<HeardAudio> heard_ = std::make_shared<HeardAudio>();
    std::shared_ptr<BuiltEngines> built_ = std::make_shared<BuiltEngines>();
    std::unique_ptr<dikto::testing::FakePlayers> players_;
    std::unique_ptr<sounds::CuePlayer> cues_;
    std::unique_ptr<DictationService> service_;
};

}  // namespace dikto::dictation::testing
