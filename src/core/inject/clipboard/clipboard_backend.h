#pragma once

#include "core/inject/ladder/injector_backend.h"
#include "core/inject/notify_fn.h"

namespace dikto {

// The last rung: copies the text and tells the user to paste it, so no dictation is lost.
class ClipboardBackend : public InjectorBackend {
public:
    explicit ClipboardBackend(NotifyFn notify = {}) : notify_(std::move(notify)) {}

    QString id() const override { return QStringLiteral("clipboard"); }
    QString name() const override {
        return QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Clipboard"));
    }
    BackendStatus probe() override;
    bool inject(const QString &text) override;

private:
    const NotifyFn notify_;
};

}  // namespace dikto
