// Audio files and the latest recording: transcribing a file, choosing one in the desktop's
// dialog, and saving the recording.
#include "core/dictation/dictation_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <thread>

#include "core/dictation/audio_file_decoder.h"
#include "core/dictation/audio_file_paths.h"
#include "core/dictation/native_audio_file_chooser.h"
#include "core/dictation/recording_export.h"
#include "core/dictation/work_relay.h"
#include "core/log/log.h"
#include "core/platform/streamed_command.h"
#include "core/recordings/recording_keeper.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"

namespace dikto {

void DictationService::start_file_worker(const QString &path,
                                         std::optional<models::CatalogModel> model) {
    // Shares only what start_worker's worker shares, plus the stop flag that shutdown raises.
    std::thread([relay = connect_relay(), cache = cache_,
                 settings = dictation::work_settings(*settings_), path, model = std::move(model),
                 record_usage = usage_recorder_for_work(), stop = file_decode_stop_,
                 folder = keeper_->store().folder()] {
        const dictation::DecodedAudio decoded = dictation::decode_audio_file(path, *stop);
        if (!decoded.error.isEmpty()) {
            emit relay->workDone(
                QString(), decoded.error,
                QCoreApplication::translate("DictationService", "Choose another audio file."));
            return;
        }
        // The decoded audio becomes the latest recording on disk, not a second copy in memory.
        QString kept;
        try {
            kept = recordings::RecordingStore(folder)
                       .keep(QDateTime::currentDateTimeUtc(), decoded.samples)
                       .id;
        } catch (const std::runtime_error &error) {
            log::logger("dikto.recordings")
                .warning(QStringLiteral("keep_decoded_failed reason=\"%1\"")
                             .arg(QString::fromUtf8(error.what())));
        }
        emit relay->recordingKept(kept);
        const auto partial = [&relay](const QString &text) { emit relay->partialText(text); };
        const dictation::WorkOutcome outcome = dictation::run_transcription(
            *cache, settings, decoded.samples, model, nullptr, partial, record_usage);
        emit relay->workDone(outcome.text, outcome.error, outcome.hint);
    }).detach();
}

bool DictationService::choose_model_for_work(std::optional<models::CatalogModel> &model) {
    model = isCloud() ? std::nullopt : current_model();
    if (!isCloud() && !model) {
        fail_without_model();
        return false;
    }
    return true;
}

bool DictationService::refuse_when_busy() {
    const AppState state = controller_->app_state();
    if (state != AppState::Listening && state != AppState::Transcribing) {
        return false;
    }
    emit actionFailed(
        QCoreApplication::translate("DictationService", "Dikto is busy"),
        QCoreApplication::translate(
            "DictationService", "Stop the current recording or wait for transcription to finish."));
    return true;
}

bool DictationService::transcribeAudioFile(const QString &source) {
    if (refuse_when_busy()) {
        return false;
    }
    const QString path = dictation::input_path(source);
    if (path.isEmpty()) {
        emit actionFailed(
            QCoreApplication::translate("DictationService", "Audio file not found"),
            QCoreApplication::translate("DictationService", "Choose an existing audio file."));
        return false;
    }
    std::optional<models::CatalogModel> model;
    if (!choose_model_for_work(model)) {
        return false;
    }
    begin_work(false);
    start_file_worker(path, model);
    return true;
}

bool DictationService::chooseAudioFileForTranscription(const QString &folder,
                                                       const QString &title) {
    if (refuse_when_busy()) {
        return false;
    }
    // A second request while the dialog is open leaves the open one to answer.
    return chooser_->open(title, folder);
}

void DictationService::on_audio_file_chosen(const QString &path) {
    if (!path.isEmpty()) {
        transcribeAudioFile(path);
    }
}

bool DictationService::saveLastRecording(const QString &target, const QString &fmt) {
    if (!hasLastRecording()) {
        emit actionFailed(
            QCoreApplication::translate("DictationService", "No recording available"),
            QCoreApplication::translate("DictationService",
                                        "Record something first, then save the latest recording."));
        return false;
    }
    return save_samples(last_recording(), target, fmt);
}

bool DictationService::save_samples(const audio::Samples &audio, const QString &target,
                                    const QString &fmt) {
    const QString format = fmt.trimmed().toLower();
    if (format != QLatin1String("ogg") && format != QLatin1String("wav")) {
        emit actionFailed(
            QCoreApplication::translate("DictationService", "Unsupported recording format"),
            QCoreApplication::translate("DictationService", "Choose WAV or OGG."));
        return false;
    }
    const QString path = dictation::export_path(target, format);
    if (path.isEmpty()) {
        emit actionFailed(
            QCoreApplication::translate("DictationService", "No file name for the recording"),
            QCoreApplication::translate("DictationService",
                                        "Choose a file name for the recording."));
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    dictation::ErrorText error;
    if (!QDir().mkpath(folder)) {
        error = {QCoreApplication::translate("DictationService", "Could not create the folder %1.")
                     .arg(folder),
                 QCoreApplication::translate("DictationService",
                                             "Pick another location and try again.")};
    } else {
        error = format == QLatin1String("ogg") ? dictation::write_ogg(path, audio)
                                               : dictation::write_wav(path, audio);
    }
    if (!error.text.isEmpty()) {
        emit actionFailed(error.text, error.hint);
        return false;
    }
    if (settings_->notificationsEnabled() && notifier) {
        notifier(QCoreApplication::translate("DictationService", "Recording saved"), path);
    }
    return true;
}

}  // namespace dikto
