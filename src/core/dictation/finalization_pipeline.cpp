// SPDX-License-Identifier: MIT
#include "core/dictation/finalization_pipeline.h"

#include <QCoreApplication>

#include "core/proofread/proofread_controller.h"
#include "core/settings/settings_service.h"

namespace dikto {

FinalizationPipeline::FinalizationPipeline(SettingsService &settings,
                                           proofread::ProofreadController &proofread,
                                           QObject *parent)
    : QObject(parent), settings_(settings), proofread_(proofread) {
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
        emit statusChanged(QCoreApplication::translate(
            "FinalizationPipeline",
            "Automatic proofreading was unavailable; delivered original text."));
        deliver(next.raw_text, next.context);
    }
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
