#include "core/dictation/dictation_service.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <span>
#include <thread>

#include "core/audio/audio_recorder.h"
#include "core/audio/audio_system.h"
#include "core/dictation/audio_file_decoder.h"
#include "core/dictation/audio_file_paths.h"
#include "core/dictation/deliverable_text.h"
#include "core/dictation/engine_key.h"
#include "core/dictation/idle/idle_unloader.h"
#include "core/dictation/live/live_transcriber.h"
#include "core/dictation/live/pause_detector.h"
#include "core/dictation/native_audio_file_chooser.h"
#include "core/dictation/recording_export.h"
#include "core/dictation/usage_handoff.h"
#include "core/dictation/work_relay.h"
#include "core/engines/cloud/cloud_engines.h"
#include "core/log/log.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/paths/user_dirs.h"
#include "core/platform/monotonic_clock.h"
#include "core/platform/streamed_command.h"
#include "core/recordings/recording_keeper.h"
#include "core/settings/settings_service.h"
#include "core/sounds/cue_player.h"
#include "core/state/app_controller.h"
#include "core/vad/create_vad.h"
#include "core/vad/frame_buffer.h"
#include "core/vad/silence_auto_stop.h"
#include "core/vad/vad_backend.h"

namespace dikto {

DictationService::DictationService(AppController *controller, SettingsService *settings,
                                   QObject *parent, dictation::EngineFactory engine_factory,
                                   sounds::CuePlayer *cue_player,
                                   dictation::CloudEngineFactory cloud_engine_factory,
                                   std::shared_ptr<usage::UsageTracker> tracker)
    : QObject(parent),
      controller_(controller),
      settings_(settings),
      cues_(cue_player != nullptr ? cue_player : new sounds::CuePlayer(QString(), this)),
      // Before the connections below, so that their handlers find the new values published.
      work_settings_(dictation::SharedWorkSettings::following(settings)),
      cache_(std::make_shared<dictation::EngineCache>(
          work_settings_,
          engine_factory ? std::move(engine_factory)
                         : dictation::default_engine_factory(work_settings_),
          std::move(cloud_engine_factory))),
      tracker_(std::move(tracker)) {
    chooser_ = new dictation::NativeAudioFileChooser(this);
    connect(chooser_, &dictation::NativeAudioFileChooser::chosen, this,
            &DictationService::on_audio_file_chosen);
    file_decode_stop_ = std::make_shared<CommandStop>();
    idle_unloader_ = new dictation::IdleUnloader(settings_, this);
    keeper_ = new recordings::RecordingKeeper(
        QString::fromStdString((paths::state_dir() / "recordings").string()), this);
    connect(keeper_, &recordings::RecordingKeeper::troubleWriting, this,
            &DictationService::on_trouble_keeping_recording);
    connect(keeper_, &recordings::RecordingKeeper::unfinishedChanged, this,
            &DictationService::unfinishedRecordingsChanged);
    connect(keeper_, &recordings::RecordingKeeper::latestChanged, this,
            &DictationService::latestRecordingChanged);
    // Once the shell has set the notifier.
    QTimer::singleShot(0, this, &DictationService::announce_unfinished_recordings);
    connect(idle_unloader_, &dictation::IdleUnloader::unloadDue, this,
            &DictationService::unload_idle_model);
    connect(controller_, &AppController::stateChanged, this, &DictationService::on_state_changed);
    connect(this, &DictationService::workDone, this, &DictationService::on_work_done);
    // While a dictation is transcribed, its state stays on screen: a failure of another request
    // is shown as one that changed nothing.
    connect(this, &DictationService::errorOccurred, this,
            [this](const QString &message, const QString &hint) {
                if (work_running_) {
                    emit actionFailed(message, hint);
                }
            });
    connect(settings_, &SettingsService::engineChanged, this,
            &DictationService::on_engine_setting_changed);
    connect(settings_, &SettingsService::modelIdChanged, this,
            &DictationService::on_engine_setting_changed);
    connect(settings_, &SettingsService::activeLanguageChanged, this,
            &DictationService::on_engine_setting_changed);
    connect(settings_, &SettingsService::languageModelsChanged, this,
            &DictationService::on_engine_setting_changed);
    connect(settings_, &SettingsService::sttDeviceChanged, this,
            &DictationService::on_engine_setting_changed);
}

DictationService::~DictationService() {
    // Workers still running keep the cache; they must not start loads for a service that is gone.
    cache_->close();
}

bool DictationService::isCloud() const {
    return settings_->engine() != QLatin1String("local");
}

QString DictationService::modelName() const {
    if (isCloud()) {
        const engines::CloudEngineEntry *entry = engines::find_cloud_engine(settings_->engine());
        if (entry == nullptr) {
            return {};
        }
        const auto text = [](std::string_view part) {
            return QString::fromUtf8(part.data(), qsizetype(part.size()));
        };
        return text(entry->info.name) + QStringLiteral(" \u2014 ") +
               text(entry->info.default_model);
    }
    const auto model = current_model();
    return model ? model->name : QString();
}

std::optional<models::CatalogModel> DictationService::current_model() const {
    const QString directory = models::models_dir(settings_->models_dir_value());
    const models::Catalog catalog = models::load_catalog();
    const QString active = settings_->active_language_value();
    const QString assigned = settings_->language_model_for(active);
    if (!assigned.isEmpty()) {
        if (const auto model = catalog.by_id(assigned);
            model && models::is_installed(*model, directory)) {
            return model;
        }
    }
    const QString hint = active.isEmpty() ? settings_->languageHint() : active;
    return models::select_model(catalog, directory, settings_->modelId(), hint);
}

void DictationService::fail_without_model() {
    fail_start();
    const QString language = settings_->active_language_value();
    const models::Catalog catalog = models::load_catalog();
    const QString directory = models::models_dir(settings_->models_dir_value());
    if (models::installed_models(catalog, directory).empty()) {
        emit errorOccurred(
            QCoreApplication::translate("DictationService", "No speech model installed"),
            QCoreApplication::translate(
                "DictationService",
                "Download a model on the Models page, or run the setup guide from there."));
        return;
    }
    const QString name = language == QLatin1String("sv")
                             ? QCoreApplication::translate("DictationService", "Swedish")
                         : language == QLatin1String("en")
                             ? QCoreApplication::translate("DictationService", "English")
                             : QCoreApplication::translate("DictationService", "several languages");
    emit errorOccurred(
        QCoreApplication::translate("DictationService", "No installed model knows %1").arg(name),
        QCoreApplication::translate("DictationService",
                                    "Download a model for it on the Models page, or switch the "
                                    "dictation language."));
}

bool DictationService::hasLastRecording() const {
    const std::optional<recordings::StoredRecording> latest =
        keeper_->store().find(keeper_->latest_id());
    return latest && latest->samples >= MIN_UTTERANCE_SAMPLES;
}

audio::Samples DictationService::last_recording() const {
    return keeper_->store().read(keeper_->latest_id(), dictation::MAX_DECODED_SAMPLES);
}

void DictationService::toggle() {
    if (controller_->app_state() == AppState::Listening) {
        stopListening();
    } else {
        startListening();
    }
}

void DictationService::startListening() {
    const AppState state = controller_->app_state();
    if (state == AppState::Listening) {
        return;
    }
    const bool local = !isCloud();
    if (!local && engines::find_cloud_engine(settings_->engine()) == nullptr) {
        // Refused before the user speaks, not after.
        fail_start();
        emit errorOccurred(
            QStringLiteral("unknown engine: %1").arg(settings_->engine()),
            QCoreApplication::translate("DictationService", "Pick an engine in the selector."));
        return;
    }
    const auto model = local ? current_model() : std::nullopt;
    if (local && !model) {
        fail_without_model();
        return;
    }
    if (!ensure_recorder()) {
        return;
    }
    // Cloud engines keep one upload per dictation, and a recording made while the previous one is
    // transcribed is decoded after it, whole.
    const bool live = local && settings_->decodeWhileSpeaking() && !work_running_;
    setup_vad(live);
    if (!recorder_->start(settings_->audioDevice())) {
        fail_start();
        return;
    }
    capturing_id_ = keeper_->begin(recorder_);
    controller_->startListening();
    if (model) {
        recording_prewarm_ = cache_->start_local_engine_load(*model);
        if (live && detector_) {
            live_ = std::make_unique<dictation::LiveTranscriber>(dictation::LiveTranscriber::Setup{
                cache_, *model, recording_prewarm_, dictation::work_settings(*settings_),
                connect_relay()});
            pauses_ = std::make_unique<dictation::PauseDetector>(vad::FRAME_SAMPLES);
        }
    }
    play_cue(QStringLiteral("start"));
}

bool DictationService::ensure_recorder() {
    if (recorder_) {
        return true;
    }
    audio::AudioSystem &system =
        audio_system_ != nullptr ? *audio_system_ : audio::default_audio_system();
    // A missing library would otherwise only show as an empty device list, which the recorder
    // reports as "No microphone found"; the user needs to hear what to install instead.
    try {
        system.ensure_loaded();
    } catch (const std::exception &error) {
        fail_start();
        emit errorOccurred(
            QString::fromUtf8(error.what()),
            QCoreApplication::translate("DictationService",
                                        "Install the PortAudio library (the libportaudio2 package "
                                        "on Debian and Ubuntu), then try again."));
        return false;
    }
    recorder_ = new audio::AudioRecorder(&system, this);
    connect(recorder_, &audio::AudioRecorder::levelChanged, this, &DictationService::set_level);
    connect(recorder_, &audio::AudioRecorder::frameCaptured, this, &DictationService::on_frame);
    connect(recorder_, &audio::AudioRecorder::errorOccurred, this,
            &DictationService::on_recorder_error);
    return true;
}

void DictationService::setup_vad(bool for_live_decoding) {
    drop_vad();
    const double silence_seconds = settings_->silenceAutostopSeconds();
    const bool auto_stop = silence_seconds > 0.0;
    if (!settings_->vadEnabled() || (!auto_stop && !for_live_decoding)) {
        return;
    }
    try {
        detector_ = make_detector_ ? make_detector_() : vad::create_vad();
        frame_buffer_ = std::make_unique<vad::FrameBuffer>();
        if (auto_stop) {
            auto_stop_ = std::make_unique<vad::SilenceAutoStop>(silence_seconds);
        }
    } catch (const std::exception &) {
        drop_vad();
    }
}

void DictationService::drop_vad() {
    detector_.reset();
    frame_buffer_.reset();
    auto_stop_.reset();
}

void DictationService::on_frame(const audio::Samples &block) {
    // Blocks still queued when the recording stopped are seen by finish_live instead.
    if (!detector_ || !frame_buffer_ || controller_->app_state() != AppState::Listening) {
        return;
    }
    // A detector that failed once is not asked again: the recording goes on without auto-stop
    // and is decoded whole at the stop; dropping the detector keeps this to one line per
    // recording.
    const auto turn_auto_stop_off = [this](const QString &reason) {
        log::logger("dikto.dictation")
            .warning(QStringLiteral("vad_failed backend=%1 reason=\"%2\" auto_stop=off")
                         .arg(detector_->name(), reason));
        drop_vad();
        if (live_) {
            live_->abandon();
        }
        pauses_.reset();
    };
    bool silence_reached = false;
    try {
        for (const audio::Samples &frame : frame_buffer_->push(block)) {
            const float speech_probability = detector_->prob(frame);
            feed_live(frame, speech_probability);
            if (auto_stop_ && auto_stop_->feed(speech_probability)) {
                silence_reached = true;
                break;
            }
        }
    } catch (const std::exception &error) {
        turn_auto_stop_off(QString::fromUtf8(error.what()));
        return;
    } catch (...) {
        turn_auto_stop_off(QStringLiteral("unknown error"));
        return;
    }
    if (silence_reached) {
        stopListening();
    }
}

void DictationService::feed_live(const audio::Samples &frame, float speech_probability) {
    if (!live_ || !pauses_) {
        return;
    }
    live_->append(frame);
    const dictation::PauseDetector::Step step = pauses_->feed(speech_probability);
    if (step.speech_resumed) {
        live_->speech_resumed();
    }
    if (step.pause_at) {
        live_->pause_at(*step.pause_at);
    }
}

void DictationService::finish_live(audio::Samples utterance,
                                   std::optional<models::CatalogModel> model,
                                   dictation::EngineLoadPtr prewarm) {
    dictation::LiveTranscriber::Stop stop;
    stop.stopped_at = monotonic_seconds();
    if (pauses_ && detector_) {
        try {
            const std::size_t seen = pauses_->position();
            const std::span<const float> unseen =
                std::span<const float>(utterance).subspan(std::min(seen, utterance.size()));
            for (std::size_t offset = 0; offset + vad::FRAME_SAMPLES <= unseen.size();
                 offset += vad::FRAME_SAMPLES) {
                pauses_->feed(detector_->prob(unseen.subspan(offset, vad::FRAME_SAMPLES)));
            }
            stop.ended_in_pause = pauses_->in_pause();
            stop.pause_at = pauses_->last_pause_at();
            stop.speech_end = pauses_->speech_end();
        } catch (...) {
            stop.ended_in_pause = false;
        }
    }
    stop.recording = std::move(utterance);
    stop.model = std::move(model);
    stop.prewarm = std::move(prewarm);
    stop.settings = dictation::work_settings(*settings_);
    stop.record_usage = usage_recorder_for_work();
    live_->finish(std::move(stop));
    drop_live();
}

void DictationService::drop_live() {
    live_.reset();
    pauses_.reset();
}

void DictationService::on_recorder_error(const QString &message) {
    // A failed start is reported before the state becomes LISTENING; an error while listening is
    // a microphone lost mid-recording, and what it captured until then still gets transcribed.
    const bool lost_while_listening = controller_->app_state() == AppState::Listening;
    if (!lost_while_listening) {
        fail_start();
    }
    emit errorOccurred(message,
                       QCoreApplication::translate(
                           "DictationService",
                           "Connect a microphone, or check the one chosen under Settings → Audio; "
                           "“Test microphone…” on the Dictation page shows what Dikto hears."));
    play_cue(QStringLiteral("error"));
    if (lost_while_listening) {
        transcribe_recording(recorder_->stop(), AppState::Error);
    }
}

void DictationService::stopListening() {
    if (controller_->app_state() != AppState::Listening) {
        return;
    }
    audio::Samples utterance = recorder_->stop();
    play_cue(QStringLiteral("stop"));
    transcribe_recording(std::move(utterance), AppState::Idle);
}

void DictationService::on_engine_setting_changed() {
    if (live_) {
        live_->abandon();
    }
    if (recording_prewarm_) {
        cache_->discard(recording_prewarm_);
    }
    cache_->invalidate();
    emit modelStatusChanged();
}

void DictationService::forgetCloudEngine(const QString &provider_id) {
    if (cache_->cached_key() == dictation::EngineKey::cloud(provider_id)) {
        cache_->invalidate();
    }
}

void DictationService::set_level(float level) {
    if (level == level_) {
        return;
    }
    level_ = level;
    emit levelChanged(level);
}

void DictationService::play_cue(const QString &cue) {
    if (settings_->soundCues()) {
        cues_->play(cue);
    }
}

void DictationService::shutdown() {
    chooser_->close();
    file_decode_stop_->request();
    drop_live();
    if (recorder_ && recorder_->is_recording()) {
        // Its file stays unfinished and is offered at the next start.
        keeper_->end_capture(std::exchange(capturing_id_, {}), recorder_->stop());
    }
    keeper_->tidy_at_quit();
    if (recording_prewarm_) {
        cache_->discard(std::exchange(recording_prewarm_, nullptr));
    }
    cache_->invalidate();
    cache_->close();
    cues_->shutdown();
}

}  // namespace dikto
