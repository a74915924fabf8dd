#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/audio/audio_format.h"
#include "core/dictation/engine_cache.h"
#include "core/dictation/queue/waiting_recordings.h"
#include "core/dictation/transcription_worker.h"
#include "core/models/catalog.h"
#include "core/state/app_state.h"

namespace dikto {

class AppController;
class CommandStop;
class SettingsService;

namespace audio {
class AudioRecorder;
class AudioSystem;
}  // namespace audio
namespace dictation {
class IdleUnloader;
class LiveTranscriber;
class NativeAudioFileChooser;
class PauseDetector;
class WorkRelay;
}  // namespace dictation
namespace recordings {
class RecordingKeeper;
}
namespace sounds {
class CuePlayer;
}
namespace usage {
class UsageTracker;
}
namespace vad {
class FrameBuffer;
class SilenceAutoStop;
class VadBackend;
}  // namespace vad

// Everything behind the record button, the shortcuts, the tray, the command line and D-Bus:
// records the microphone, stops on request or after silence, transcribes on a worker thread
// while the model stays loaded between dictations, and reports the state, errors and text.
class DictationService : public QObject {
    Q_OBJECT
    Q_PROPERTY(float level READ level NOTIFY levelChanged)
    Q_PROPERTY(QString modelName READ modelName NOTIFY modelStatusChanged)
    Q_PROPERTY(bool isCloud READ isCloud NOTIFY modelStatusChanged)
    Q_PROPERTY(bool hasLastRecording READ hasLastRecording NOTIFY latestRecordingChanged)
    // Recordings stopped while an earlier one is still being transcribed, waiting their turn.
    Q_PROPERTY(
        int waitingTranscriptions READ waitingTranscriptions NOTIFY waitingTranscriptionsChanged)
    // Recordings without their text, left by a crash or a quit, or whose transcription failed:
    // each a map of id, message (when, how long, what happened) and failed.
    Q_PROPERTY(QVariantList unfinishedRecordings READ unfinishedRecordings NOTIFY
                   unfinishedRecordingsChanged)
    // Where recordings are kept until their text is delivered.
    Q_PROPERTY(QString recordingsFolder READ recordingsFolder CONSTANT)

public:
    // Shorter recordings are dropped without a transcription: 0.3 s.
    static constexpr std::size_t MIN_UTTERANCE_SAMPLES = audio::TARGET_RATE * 3 / 10;

    using Notifier = std::function<void(const QString &title, const QString &body)>;
    using DetectorFactory = std::function<std::unique_ptr<vad::VadBackend>()>;

    // `engine_factory` builds local engines (the whisper.cpp engine unless a test gives another);
    // `cue_player` plays the sound cues (one over the built-in sounds unless given);
    // `cloud_engine_factory` builds cloud engines (the registered providers with the keys of the
    // system's secret store unless given).
    DictationService(AppController *controller, SettingsService *settings,
                     QObject *parent = nullptr, dictation::EngineFactory engine_factory = {},
                     sounds::CuePlayer *cue_player = nullptr,
                     dictation::CloudEngineFactory cloud_engine_factory = {},
                     std::shared_ptr<usage::UsageTracker> tracker = {});
    ~DictationService() override;

    float level() const { return level_; }
    QString modelName() const;
    bool isCloud() const;
    bool hasLastRecording() const;
    int waitingTranscriptions() const { return waiting_.size(); }
    QVariantList unfinishedRecordings() const;
    QString recordingsFolder() const;

    // The installed catalogue model to dictate with now, or absent.
    std::optional<models::CatalogModel> current_model() const;
    // The latest usable recording, read from its kept file (empty when there is none).
    audio::Samples last_recording() const;
    // What recordings are made with: the audio system (the process's PortAudio unless set) and
    // the maker of each recording's voice-activity detector (create_vad unless set). Set them
    // before the first recording.
    void use_audio_system(audio::AudioSystem *system) { audio_system_ = system; }
    void use_detector_factory(DetectorFactory factory) { make_detector_ = std::move(factory); }
    // Frees the speech model after the minutes without dictation the user chose.
    dictation::IdleUnloader *idle_unloader() const { return idle_unloader_; }
    // Stops listening, kills a running file decode and lets go of the engines.
    void shutdown();
    // The chooser behind chooseAudioFileForTranscription; the shell installs its toolkit dialog.
    dictation::NativeAudioFileChooser *audio_file_chooser() const { return chooser_; }

    // Transcribes an audio file (a path or `file:` URL) into the application's editor; true when
    // the work started.
    Q_INVOKABLE bool transcribeAudioFile(const QString &source);
    // Opens the desktop's dialog for an audio file and returns; the chosen file is then
    // transcribed. True when the dialog opened.
    Q_INVOKABLE bool chooseAudioFileForTranscription(const QString &folder, const QString &title);
    // Saves the latest recording as "wav" or "ogg"; true on success.
    Q_INVOKABLE bool saveLastRecording(const QString &target,
                                       const QString &fmt = QStringLiteral("wav"));
    // An unfinished recording: transcribed into the application's editor (its target window is
    // long gone), saved as "wav" or "ogg", or thrown away. True when done or started.
    Q_INVOKABLE bool transcribeUnfinishedRecording(const QString &id);
    Q_INVOKABLE bool saveUnfinishedRecording(const QString &id, const QString &target,
                                             const QString &fmt = QStringLiteral("wav"));
    Q_INVOKABLE void discardUnfinishedRecording(const QString &id);

    Notifier notifier;

public slots:
    void refreshModelStatus() { emit modelStatusChanged(); }
    // The provider's key was saved or removed: its cached engine, built with the old key, is
    // let go, and the next dictation reads the key again.
    void forgetCloudEngine(const QString &provider_id);
    void toggle();
    // Also while the previous dictation is being transcribed: the new one waits its turn.
    void startListening();
    void stopListening();
    // Ends what the state shows at once: a recording is not transcribed (it stays the latest
    // recording); a transcription, and every one waiting, is stopped and delivers nothing.
    void cancel();

signals:
    void partialText(const QString &text);
    void finalText(const QString &text);
    void finalTextForDelivery(const QString &text, bool was_live);
    void deliveryAborted(bool was_live);
    void levelChanged(float level);
    // A dictation that failed: the state is `error` until the next one starts.
    void errorOccurred(const QString &message, const QString &hint);
    // A request that could not be done and changed nothing (a busy service, a file that is gone,
    // a recording that could not be saved).
    void actionFailed(const QString &message, const QString &hint);
    void modelStatusChanged();
    void latestRecordingChanged();
    void preparingDelivery();
    void cancelled();
    void waitingTranscriptionsChanged();
    void unfinishedRecordingsChanged();
    // A worker's result, re-emitted on the GUI thread.
    void workDone(const QString &text, const QString &error, const QString &hint);

private:
    // False after reporting an audio library that cannot be loaded.
    bool ensure_recorder();
    // Voice activity detection runs for the silence auto-stop and for decoding while speaking.
    void setup_vad(bool for_live_decoding);
    void drop_vad();
    void on_frame(const audio::Samples &block);
    // One detector frame's verdict, for decoding while speaking.
    void feed_live(const audio::Samples &frame, float speech_probability);
    // Runs the detection over the part of the finished recording it has not seen yet (blocks
    // still queued when the recording stopped) and hands the stop to the live transcriber.
    void finish_live(audio::Samples utterance, std::optional<models::CatalogModel> model,
                     dictation::EngineLoadPtr prewarm);
    // Cancels a live transcriber that was not handed its stop.
    void drop_live();
    void on_recorder_error(const QString &message);
    // Hands a finished recording to a worker; a recording too short to transcribe, or one whose
    // model has gone, leaves the state `when_unusable` (IDLE, or ERROR after a lost microphone).
    void transcribe_recording(audio::Samples utterance, AppState when_unusable);
    // A transcription starts: the state shows it unless a new recording is being made.
    void begin_work(bool live_recording);
    // Starts the oldest waiting recording's transcription; false when none waits.
    bool start_next_waiting();
    void on_work_done(const QString &text, const QString &error, const QString &hint);
    void on_engine_setting_changed();
    void set_level(float level);
    void play_cue(const QString &cue);
    void start_worker(audio::Samples utterance, std::optional<models::CatalogModel> model,
                      dictation::EngineLoadPtr prewarm);
    void start_file_worker(const QString &path, std::optional<models::CatalogModel> model);
    // A relay whose results reach this service's signals, queued.
    std::shared_ptr<dictation::WorkRelay> connect_relay();
    // How a worker started now records usage (nothing when tracking is off).
    dictation::UsageRecorder usage_recorder_for_work() const;
    bool refuse_when_busy();
    // The model a transcription started now uses, into `model` (none for a cloud engine); false
    // after showing the error when a local dictation has no model for its language.
    bool choose_model_for_work(std::optional<models::CatalogModel> &model);
    void report_empty_recording();
    // The error state for a local dictation without a model that knows the language.
    void fail_without_model();
    void on_audio_file_chosen(const QString &path);
    // Writes the samples as "wav" or "ogg"; reports what went wrong and returns false.
    bool save_samples(const audio::Samples &samples, const QString &target, const QString &fmt);
    // Tells the user, once at start, of recordings an earlier run left without their text.
    void announce_unfinished_recordings();
    void on_trouble_keeping_recording(const QString &message, const QString &hint);
    void on_state_changed();
    // A dictation could not start: the error state, unless an earlier one is still transcribed.
    void fail_start();
    void unload_idle_model();

    AppController *const controller_;
    SettingsService *const settings_;
    sounds::CuePlayer *cues_ = nullptr;
    audio::AudioSystem *audio_system_ = nullptr;
    DetectorFactory make_detector_;
    QPointer<audio::AudioRecorder> recorder_;
    std::unique_ptr<vad::VadBackend> detector_;
    std::unique_ptr<vad::FrameBuffer> frame_buffer_;
    std::unique_ptr<vad::SilenceAutoStop> auto_stop_;
    // Shared with worker and load threads, which are never waited for and may outlive the service
    // and the settings service: they read these, never the settings service.
    std::shared_ptr<dictation::SharedWorkSettings> work_settings_;
    std::shared_ptr<dictation::EngineCache> cache_;
    // Shared with workers, which record into it after the shell may already have closed it.
    std::shared_ptr<usage::UsageTracker> tracker_;
    dictation::EngineLoadPtr recording_prewarm_;
    // While a local recording is decoded during its pauses.
    std::unique_ptr<dictation::LiveTranscriber> live_;
    std::unique_ptr<dictation::PauseDetector> pauses_;
    bool work_is_live_recording_ = false;
    // One transcription runs at a time; recordings stopped meanwhile wait in `waiting_`.
    bool work_running_ = false;
    dictation::WaitingRecordings waiting_;
    // Moved on by a cancel: reports of works started before it are dropped.
    std::uint64_t work_generation_ = 0;
    dictation::NativeAudioFileChooser *chooser_ = nullptr;
    dictation::IdleUnloader *idle_unloader_ = nullptr;
    recordings::RecordingKeeper *keeper_ = nullptr;
    // The kept file of the recording being made, and of the one being transcribed.
    QString capturing_id_;
    QString working_id_;
    // Shared with file workers: set at shutdown to kill a running FFmpeg.
    std::shared_ptr<CommandStop> file_decode_stop_;
    float level_ = 0.0f;
};

}  // namespace dikto
