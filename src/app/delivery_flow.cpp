#include "app/delivery_flow.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "core/dictation/dictation_service.h"
#include "core/dictation/finalization_pipeline.h"
#include "core/inject/clipboard/clipboard.h"
#include "core/inject/router/output_router.h"
#include "core/log/log.h"
#include "core/settings/settings_service.h"

namespace dikto::app {

DeliveryFlow::DeliveryFlow(DictationService *dictation, FinalizationPipeline *pipeline,
                           OutputRouter *router, SettingsService *settings, NotifyFn notify,
                           QObject *parent)
    : QObject(parent),
      pipeline_(pipeline),
      router_(router),
      settings_(settings),
      notify_(std::move(notify)) {
    connect(dictation, &DictationService::preparingDelivery, this,
            &DeliveryFlow::captureDeliveryContext);
    connect(dictation, &DictationService::deliveryAborted, this,
            &DeliveryFlow::discardOldestDeliveryContext);
    connect(dictation, &DictationService::finalTextForDelivery, this,
            &DeliveryFlow::finalizeDictationText);
    connect(pipeline, &FinalizationPipeline::finalTextWithContext, this,
            &DeliveryFlow::deliverFinalText);
}

QString DeliveryFlow::notification_body(const QString &text) {
    const QList<uint> code_points = text.toUcs4();
    if (code_points.size() <= NOTIFICATION_MAX_CHARACTERS) {
        return text;
    }
    const QList<uint> head = code_points.mid(0, NOTIFICATION_MAX_CHARACTERS - 3);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(head.constData()), head.size()) +
           QChar(0x2026);
}

void DeliveryFlow::captureDeliveryContext() {
    contexts_.push_back(router_->captureExternalTarget());
}

void DeliveryFlow::discardOldestDeliveryContext(bool was_live) {
    // Dictations end in the order they were spoken, so the one that ended without text is the
    // oldest still waiting for its target.
    if (was_live && !contexts_.empty()) {
        contexts_.pop_front();
    }
    router_->clearDeliveryContext();
}

void DeliveryFlow::finalizeDictationText(const QString &text, bool was_live) {
    DeliveryContext context;  // not external: an audio file's text belongs to dikto's editor
    if (was_live && !contexts_.empty()) {
        context = contexts_.front();
        contexts_.pop_front();
    }
    pipeline_->finalize(text, QVariant::fromValue(context));
}

void DeliveryFlow::deliverFinalText(const QString &text, const QVariant &context) {
    waiting_.push_back({text, context});
    if (delivering_) {
        return;
    }
    delivering_ = true;
    while (!waiting_.empty()) {
        const Pending next = waiting_.front();
        waiting_.pop_front();
        try {
            deliver(next.text, next.context);
        } catch (...) {
            delivering_ = false;
            throw;
        }
    }
    delivering_ = false;
}

void DeliveryFlow::deliver(const QString &text, const QVariant &context) {
    QElapsedTimer timer;
    timer.start();
    const bool copied = settings_->autoCopy() && set_clipboard(text);
    std::optional<DeliveryContext> target;
    if (context.metaType() == QMetaType::fromType<DeliveryContext>()) {
        target = context.value<DeliveryContext>();
    }
    const DeliveryResult result = router_->deliverFinal(text, copied, target);
    log::logger("dikto.delivery")
        .info(QStringLiteral("text_delivered mode=%1 backend=%2 characters=%3 seconds=%4")
                  .arg(result.mode,
                       result.backend_id.isEmpty() ? QStringLiteral("none") : result.backend_id)
                  .arg(text.size())
                  .arg(static_cast<double>(timer.nsecsElapsed()) / 1e9, 0, 'f', 3));
    announce(text);
}

void DeliveryFlow::announce(const QString &text) {
    if (!settings_->notifications_enabled_value() || router_->fallbackNotified || !notify_) {
        return;
    }
    notify_(QCoreApplication::translate("DictationService", "Transcription ready"),
            notification_body(text));
}

}  // namespace dikto::app
