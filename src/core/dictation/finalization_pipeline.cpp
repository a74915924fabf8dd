// SPDX-License-Identifier: MIT
#include "core/dictation/finalization_pipeline.h"

#include <QCoreApplication>
#include <QLocale>

#include "core/log/log.h"

#include "core/proofread/proofread_controller.h"
#include "core/settings/settings_service.h"

namespace dikto {

FinalizationPipeline::FinalizationPipeline(SettingsService &settings,
                                           proofread::ProofreadController &proofread,
                                           QObject *parent, ProofreadDeadline deadline)
    : QObject(parent), settings_(settings), proofread_(proofread), deadline_(deadline) {
    deadline_timer_.setSingleShot(true);
    connect(&deadline_timer_, &QTimer::timeout, this, &FinalizationPipeline::on_deadline);
    connect(&proofread_, &proofread::ProofreadController::automaticReady, this,
            &FinalizationPipeline::on_ready);
    connect(&proofread_, &proofread::ProofreadController::automaticFailed, this,
            &FinalizationPipeline::on_failed);
    // The controller turns idle before it hands over an automatic answer, while that transcript
    // is still pending: only a manual request that held the queue up lets it move here.
    connect(&proofread_, &proofread::ProofreadController::busyChanged, this, [this](bool busy) {
        if (!busy) {
            start_next();
        }
    });
}

void FinalizationPipeline::finalize(const QString &raw_text, const QVariant &context) {
    if (raw_text.isEmpty()) {
        return;
    }
    queue_.push_back({raw_text, context});
    start_next();
}

void FinalizationPipeline::start_next() {
    while (!pending_ && !queue_.empty() && !proofread_.busy()) {
        Transcript next = std::move(queue_.front());
        queue_.pop_front();
        const QString mode = settings_.autoProofreadMode();
        if (mode == QLatin1String("off")) {
            deadline_timer_.stop();
            deliver(next.raw_text, next.context);
            continue;
        }
        const QString provider = mode == QLatin1String("local")
                                     ? QStringLiteral("ollama")
                                     : settings_.proofreadCloudProvider();
        // Pending only once the request has started: a provider that cannot be built reports
        // its failure synchronously, and that report is handled right here instead.
        if (proofread_.request_automatic(next.raw_text, settings_.autoProofreadLevel(), provider)) {
            pending_ = std::move(next);
            continue;
        }
        deadline_timer_.stop();
        emit statusChanged(QCoreApplication::translate(
            "FinalizationPipeline",
            "Automatic proofreading was unavailable; delivered original text."));
        deliver(next.raw_text, next.context);
    }
    arm_deadline();
}

void FinalizationPipeline::arm_deadline() {
    const Transcript *waiting = pending_ ? &*pending_ : queue_.empty() ? nullptr : &queue_.front();
    if (waiting == nullptr) {
        deadline_timer_.stop();
    } else if (!deadline_timer_.isActive()) {
        deadline_timer_.start(deadline_.for_text(waiting->raw_text));
    }
}

// The transcript that waited longest leaves as spoken: its answer is abandoned, or, when a
// manual request holds proofreading, it does not wait for that any longer.
void FinalizationPipeline::on_deadline() {
    std::optional<Transcript> late;
    if (pending_) {
        // Abandoned first, while the transcript is still pending: the controller's turn to idle
        // must not start the next one ahead of it.
        proofread_.abandon();
        late = std::exchange(pending_, std::nullopt);
    } else if (!queue_.empty()) {
        late = std::move(queue_.front());
        queue_.pop_front();
    }
    if (!late) {
        return;
    }
    const double seconds =
        std::chrono::duration<double>(deadline_.for_text(late->raw_text)).count();
    emit statusChanged(QCoreApplication::translate(
                           "FinalizationPipeline",
                           "Automatic proofreading took longer than %1 s; delivered original text.")
                           .arg(QLocale().toString(seconds, 'f', 0)));
    deliver(late->raw_text, late->context);
    start_next();
}

void FinalizationPipeline::release_at_quit() {
    deadline_timer_.stop();
    if (pending_) {
        queue_.push_front(std::move(*pending_));
        pending_.reset();
    }
    for (const Transcript &waiting : queue_) {
        log::logger("dikto.proofread")
            .info(QStringLiteral("Quitting: a dictation of %1 characters kept unproofread")
                      .arg(waiting.raw_text.size()));
        emit finalText(waiting.raw_text);
    }
    queue_.clear();
}

void FinalizationPipeline::deliver(const QString &text, const QVariant &context) {
    emit finalText(text);
    emit finalTextWithContext(text, context);
}

std::optional<FinalizationPipeline::Transcript> FinalizationPipeline::take_pending(
    const QString &original) {
    if (!pending_ || pending_->raw_text != original) {
        return std::nullopt;
    }
    std::optional<Transcript> taken = std::move(pending_);
    pending_.reset();
    deadline_timer_.stop();
    return taken;
}

void FinalizationPipeline::on_ready(const QString &original, const QString &corrected) {
    const std::optional<Transcript> transcript = take_pending(original);
    if (!transcript) {
        return;
    }
    deliver(corrected.isEmpty() ? transcript->raw_text : corrected, transcript->context);
    start_next();
}

void FinalizationPipeline::on_failed(const QString &original, const QString &message,
                                     const QString &hint) {
    const std::optional<Transcript> transcript = take_pending(original);
    if (!transcript) {
        return;
    }
    const QString detail = hint.isEmpty() ? message : message + QStringLiteral(" \u2014 ") + hint;
    emit statusChanged(
        QCoreApplication::translate("FinalizationPipeline",
                                    "Automatic proofreading failed; delivered original text.") +
        QLatin1Char(' ') + detail);
    deliver(transcript->raw_text, transcript->context);
    start_next();
}

}  // namespace dikto
