#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <deque>

#include "core/inject/notify_fn.h"
#include "core/inject/router/delivery.h"

namespace dikto {
class DictationService;
class FinalizationPipeline;
class OutputRouter;
class SettingsService;
}  // namespace dikto

namespace dikto::app {

// Carries each finished dictation through the finalization pipeline to the output router, with
// the delivery target that was frozen when its recording stopped; copies the final text first
// when automatic copying is on, and announces it. A delivery can wait for the desktop (a
// keyboard permission dialog, the paste being fetched) and serves events meanwhile; a text that
// arrives during it waits its turn, so deliveries never interleave and keep their order. GUI
// thread only.
class DeliveryFlow : public QObject {
    Q_OBJECT

public:
    static constexpr int NOTIFICATION_MAX_CHARACTERS = 80;

    DeliveryFlow(DictationService *dictation, FinalizationPipeline *pipeline, OutputRouter *router,
                 SettingsService *settings, NotifyFn notify, QObject *parent = nullptr);

    // The notification body: the text itself up to 80 characters, else its first 77 and "…".
    static QString notification_body(const QString &text);
    std::size_t pending_contexts() const { return contexts_.size(); }

public slots:
    void captureDeliveryContext();
    void discardOldestDeliveryContext(bool was_live);
    void finalizeDictationText(const QString &text, bool was_live);
    // The context is absent when the window finalized a text of its own.
    void deliverFinalText(const QString &text, const QVariant &context);

private:
    struct Pending {
        QString text;
        QVariant context;
    };

    void deliver(const QString &text, const QVariant &context);
    void announce(const QString &text);

    FinalizationPipeline *const pipeline_;
    OutputRouter *const router_;
    SettingsService *const settings_;
    const NotifyFn notify_;
    // One frozen target per live recording whose text has not been delivered yet, oldest first.
    std::deque<DeliveryContext> contexts_;
    // Texts that arrived while a delivery was under way, oldest first.
    std::deque<Pending> waiting_;
    bool delivering_ = false;
};

}  // namespace dikto::app
