// SPDX-License-Identifier: MIT
// The transcription of finished recordings: one at a time, later ones waiting their turn, each
// delivered in the order it was spoken, and a cancel that ends all of it at once.
#include "core/dictation/dictation_service.h"

#include <QCoreApplication>

#include <thread>

#include "core/audio/audio_recorder.h"
#include "core/dictation/deliverable_text.h"
#include "core/dictation/idle/idle_unloader.h"
#include "core/dictation/live/live_transcriber.h"
#include "core/dictation/usage_handoff.h"
#include "core/dictation/work_relay.h"
#include "core/log/log.h"
#include "core/platform/streamed_command.h"
#include "core/recordings/recording_keeper.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"

namespace dikto {

void DictationService::transcribe_recording(audio::Samples utterance, AppState when_unusable) {
    const QString recording_id = std::exchange(capturing_id_, {});
    keeper_->end_capture(recording_id, utterance);
    const auto settle = [this, when_unusable] {
        if (work_running_) {
            controller_->startTranscribing();
        } else if (when_unusable == AppState::Error) {
            controller_->fail();
        } else {
            controller_->reset();
        }
    };
    if (utterance.size() < MIN_UTTERANCE_SAMPLES) {
        keeper_->discard(recording_id);
        drop_live();
        settle();
        return;
    }

    const bool local = !isCloud();
    const auto model = local ? current_model() : std::nullopt;
    dictation::EngineLoadPtr prewarm = std::exchange(recording_prewarm_, nullptr);
    if (local && !model) {
        keeper_->failed(recording_id,
                        QCoreApplication::translate(
                            "DictationService", "No speech model for the language was installed"));
        drop_live();
        settle();
        return;
    }
    emit preparingDelivery();
    controller_->startTranscribing();
    keeper_->transcribing(recording_id);
    if (work_running_) {
        // Spoken while the previous dictation was still being transcribed: its turn comes next.
        waiting_.push({std::move(utterance), model, std::move(prewarm), recording_id});
        emit waitingTranscriptionsChanged();
        return;
    }
    begin_work(true);
    working_id_ = recording_id;
    if (live_) {
        finish_live(std::move(utterance), model, std::move(prewarm));
        return;
    }
    start_worker(std::move(utterance), model, std::move(prewarm));
}

void DictationService::begin_work(bool live_recording) {
    work_running_ = true;
    work_is_live_recording_ = live_recording;
    // A recording made meanwhile keeps the state until it stops.
    if (controller_->app_state() != AppState::Listening) {
        controller_->startTranscribing();
    }
}

bool DictationService::start_next_waiting() {
    std::optional<dictation::WaitingRecordings::Recording> next = waiting_.take_next();
    if (!next) {
        return false;
    }
    emit waitingTranscriptionsChanged();
    begin_work(true);
    working_id_ = next->recording_id;
    start_worker(std::move(next->audio), std::move(next->model), std::move(next->prewarm));
    return true;
}

std::shared_ptr<dictation::WorkRelay> DictationService::connect_relay() {
    auto relay = dictation::WorkRelay::create();
    // A cancel moves the generation on: whatever a cancelled work still reports is dropped.
    const std::uint64_t generation = work_generation_;
    const auto current = [this, generation] { return generation == work_generation_; };
    connect(
        relay.get(), &dictation::WorkRelay::partialText, this,
        [this, current](const QString &text) {
            if (current()) {
                emit partialText(text);
            }
        },
        Qt::QueuedConnection);
    connect(
        relay.get(), &dictation::WorkRelay::workDone, this,
        [this, current](const QString &text, const QString &error, const QString &hint) {
            if (current()) {
                emit workDone(text, error, hint);
            }
        },
        Qt::QueuedConnection);
    connect(
        relay.get(), &dictation::WorkRelay::recordingKept, this,
        [this, current](const QString &id) {
            if (current()) {
                working_id_ = id;
                keeper_->transcribing(id);
            } else {
                keeper_->cancelled(id);
            }
        },
        Qt::QueuedConnection);
    return relay;
}

dictation::UsageRecorder DictationService::usage_recorder_for_work() const {
    return settings_->usage_tracking_enabled_value() ? dictation::usage_recorder(tracker_)
                                                     : dictation::UsageRecorder{};
}

void DictationService::start_worker(audio::Samples utterance,
                                    std::optional<models::CatalogModel> model,
                                    dictation::EngineLoadPtr prewarm) {
    // Everything the worker touches is its own or shared with it: it is never waited for, and the
    // application, with the settings service and this service, may be gone before it ends.
    std::thread([relay = connect_relay(), cache = cache_,
                 settings = dictation::work_settings(*settings_), audio = std::move(utterance),
                 model = std::move(model), prewarm = std::move(prewarm),
                 record_usage = usage_recorder_for_work()] {
        const auto partial = [&relay](const QString &text) { emit relay->partialText(text); };
        const dictation::WorkOutcome outcome = dictation::run_transcription(
            *cache, settings, audio, model, prewarm, partial, record_usage);
        emit relay->workDone(outcome.text, outcome.error, outcome.hint);
    }).detach();
}

void DictationService::on_work_done(const QString &engine_text, const QString &error,
                                    const QString &hint) {
    // Every engine's text passes here on its way to delivery.
    const QString text = dictation::deliverable_text(engine_text);
    const bool was_live = std::exchange(work_is_live_recording_, false);
    work_running_ = false;
    if (const QString recording_id = std::exchange(working_id_, {}); error.isEmpty()) {
        keeper_->delivered(recording_id);
    } else {
        keeper_->failed(recording_id, error);
    }
    const bool more = waiting_.size() > 0 || controller_->app_state() == AppState::Listening;
    if (!error.isEmpty()) {
        emit errorOccurred(error, hint);
        if (more) {
            // The state goes on to the next dictation; the window shows the failure all the same.
            emit actionFailed(error, hint);
        }
        emit deliveryAborted(was_live);
        play_cue(QStringLiteral("error"));
    } else if (text.isEmpty()) {
        emit deliveryAborted(was_live);
    } else {
        emit finalText(text);
        emit finalTextForDelivery(text, was_live);
    }
    if (start_next_waiting() || controller_->app_state() == AppState::Listening) {
        return;
    }
    if (error.isEmpty()) {
        controller_->reset();
    } else {
        controller_->fail();
    }
}

void DictationService::fail_start() {
    if (work_running_) {
        controller_->startTranscribing();
    } else {
        controller_->fail();
    }
}

void DictationService::on_state_changed() {
    const AppState state = controller_->app_state();
    if ((state == AppState::Idle || state == AppState::Error) && !work_running_) {
        idle_unloader_->dictation_ended();
    } else {
        idle_unloader_->dictation_started();
    }
}

void DictationService::unload_idle_model() {
    const AppState state = controller_->app_state();
    if (work_running_ || (state != AppState::Idle && state != AppState::Error)) {
        return;
    }
    log::logger("dikto.dictation")
        .info(QStringLiteral("Unloading the speech model after %1 minutes without dictation")
                  .arg(settings_->modelUnloadAfter()));
    cache_->invalidate();
}

void DictationService::cancel() {
    const AppState state = controller_->app_state();
    if (state == AppState::Listening) {
        // The recording is not transcribed, but stays the latest recording, to save or to
        // transcribe from its file, in case the cancel was regretted.
        const audio::Samples discarded = recorder_->stop();
        if (live_) {
            // What the decodes during its pauses still report belongs to the cancelled recording.
            ++work_generation_;
        }
        drop_live();
        if (recording_prewarm_) {
            cache_->discard(std::exchange(recording_prewarm_, nullptr));
        }
        if (discarded.size() >= MIN_UTTERANCE_SAMPLES) {
            keeper_->cancelled(std::exchange(capturing_id_, {}), discarded);
        } else {
            keeper_->discard(std::exchange(capturing_id_, {}));
        }
        play_cue(QStringLiteral("stop"));
        if (work_running_) {
            controller_->startTranscribing();
        } else {
            controller_->reset();
        }
        emit cancelled();
        return;
    }
    if (state != AppState::Transcribing) {
        return;
    }
    ++work_generation_;
    cache_->interrupt();
    file_decode_stop_->request();
    file_decode_stop_ = std::make_shared<CommandStop>();
    if (work_running_) {
        emit deliveryAborted(std::exchange(work_is_live_recording_, false));
        work_running_ = false;
        keeper_->cancelled(std::exchange(working_id_, {}));
    }
    for (const dictation::WaitingRecordings::Recording &dropped : waiting_.take_all()) {
        if (dropped.prewarm) {
            cache_->discard(dropped.prewarm);
        }
        keeper_->cancelled(dropped.recording_id);
        emit deliveryAborted(true);
    }
    emit waitingTranscriptionsChanged();
    controller_->reset();
    play_cue(QStringLiteral("stop"));
    emit cancelled();
}

}  // namespace dikto
