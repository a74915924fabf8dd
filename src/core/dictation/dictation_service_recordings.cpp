// SPDX-License-Identifier: MIT
// The kept recordings: those an earlier run or a failed transcription left without their text,
// offered to transcribe, save or discard, and trouble keeping a recording on disk.
#include "core/dictation/dictation_service.h"

#include <QCoreApplication>
#include <QLocale>
#include <QVariantMap>

#include "core/dictation/audio_file_decoder.h"
#include "core/recordings/recording_keeper.h"
#include "core/settings/settings_service.h"

namespace dikto {
namespace {

QString clock_duration(double seconds) {
    const auto whole = static_cast<long long>(seconds + 0.5);
    const long long hours = whole / 3600;
    const QString minutes_seconds = QStringLiteral("%1:%2")
                                        .arg(hours > 0 ? (whole / 60) % 60 : whole / 60,
                                             hours > 0 ? 2 : 1, 10, QLatin1Char('0'))
                                        .arg(whole % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + minutes_seconds
                     : minutes_seconds;
}

QString unfinished_message(const recordings::StoredRecording &recording) {
    const QString when = QLocale().toString(recording.started.toLocalTime(), QLocale::ShortFormat);
    const QString length = clock_duration(recording.seconds());
    if (recording.state == recordings::RecordingState::failed) {
        return QCoreApplication::translate(
                   "DictationService", "The transcription of the recording from %1 (%2) failed: %3")
            .arg(when, length, recording.error);
    }
    return QCoreApplication::translate("DictationService",
                                       "A recording from %1 (%2) was not transcribed.")
        .arg(when, length);
}

}  // namespace

QVariantList DictationService::unfinishedRecordings() const {
    QVariantList listed;
    for (const recordings::StoredRecording &recording : keeper_->unfinished()) {
        if (recording.id == working_id_) {
            continue;  // being transcribed right now
        }
        listed.push_back(QVariantMap{
            {QStringLiteral("id"), recording.id},
            {QStringLiteral("message"), unfinished_message(recording)},
            {QStringLiteral("failed"), recording.state == recordings::RecordingState::failed},
        });
    }
    return listed;
}

QString DictationService::recordingsFolder() const {
    return keeper_->store().folder();
}

void DictationService::announce_unfinished_recordings() {
    const std::vector<recordings::StoredRecording> left = keeper_->unfinished();
    if (left.empty() || !notifier || !settings_->notificationsEnabled()) {
        return;
    }
    notifier(unfinished_message(left.back()),
             QCoreApplication::translate("DictationService",
                                         "Open Dikto to transcribe, save or discard it."));
}

bool DictationService::transcribeUnfinishedRecording(const QString &id) {
    if (refuse_when_busy()) {
        return false;
    }
    const audio::Samples samples = keeper_->store().read(id, dictation::MAX_DECODED_SAMPLES);
    if (samples.size() < MIN_UTTERANCE_SAMPLES) {
        report_empty_recording();
        return false;
    }
    std::optional<models::CatalogModel> model;
    if (!choose_model_for_work(model)) {
        return false;
    }
    keeper_->transcribing(id);
    begin_work(false);
    working_id_ = id;
    emit unfinishedRecordingsChanged();
    start_worker(samples, model, nullptr);
    return true;
}

bool DictationService::saveUnfinishedRecording(const QString &id, const QString &target,
                                               const QString &fmt) {
    const audio::Samples samples = keeper_->store().read(id, dictation::MAX_DECODED_SAMPLES);
    if (samples.empty()) {
        report_empty_recording();
        return false;
    }
    return save_samples(samples, target, fmt);
}

void DictationService::discardUnfinishedRecording(const QString &id) {
    if (id != working_id_ && id != capturing_id_) {
        keeper_->discard(id);
    }
}

void DictationService::report_empty_recording() {
    emit actionFailed(
        QCoreApplication::translate("DictationService", "The recording holds no audio"),
        QCoreApplication::translate("DictationService", "Discard it."));
}

void DictationService::on_trouble_keeping_recording(const QString &message, const QString &hint) {
    emit actionFailed(message, hint);
    if (notifier && settings_->notificationsEnabled()) {
        notifier(message, hint);
    }
}

}  // namespace dikto
