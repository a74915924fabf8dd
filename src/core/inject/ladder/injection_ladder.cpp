#include "core/inject/ladder/injection_ladder.h"

#include <QCoreApplication>
#include <QThread>
#include <QVariantMap>

#include "core/log/log.h"

namespace dikto {

InjectionLadder::InjectionLadder(Backends backends, double cooldown, QObject *parent,
                                 MonotonicClock clock)
    : QObject(parent),
      backends_(std::move(backends)),
      cooldown_(cooldown),
      clock_(std::move(clock)) {}

void InjectionLadder::probe_all() {
    for (const auto &backend : backends_) {
        backend->last_probe = clock_();
        backend->status = backend->probe();
    }
    emit statusesChanged();
}

void InjectionLadder::wait_for_modifiers_released() {
    if (!modifier_probe_) {
        return;
    }
    const double deadline = monotonic_seconds() + MODIFIER_RELEASE_WAIT_S;
    while (modifier_probe_().value_or(false)) {
        if (monotonic_seconds() >= deadline) {
            log::logger("dikto.delivery")
                .info(QStringLiteral("typing while a modifier is still held after %1 s")
                          .arg(MODIFIER_RELEASE_WAIT_S));
            return;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(10);
    }
}

InjectionResult InjectionLadder::inject(const QString &text, const PasteKeyChoice &paste_key) {
    bool changed = false;
    bool modifiers_checked = false;
    InjectionResult result;
    for (const auto &backend : backends_) {
        if (!backend->status.usable()) {
            const BackendStatus before = backend->status;
            backend->refresh(clock_(), cooldown_);
            changed = changed || backend->status != before;
            if (!backend->status.usable()) {
                continue;
            }
        }
        backend->paste_key = paste_key;
        if (backend->sends_key_events() && !modifiers_checked) {
            wait_for_modifiers_released();
            modifiers_checked = true;
        }
        if (backend->inject(text)) {
            result = {true, backend->id()};
            break;
        }
        if (backend->should_demote_on_failure()) {
            backend->status = BackendStatus::unavailable(
                QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "last injection failed")),
                backend->status.fix_hint);
            changed = true;
        }
        if (backend->stopped_partway()) {
            result.stopped_partway = true;
            break;
        }
    }
    if (changed) {
        emit statusesChanged();
    }
    return result;
}

QVariantList InjectionLadder::statuses() const {
    QVariantList list;
    for (const auto &backend : backends_) {
        list.append(QVariantMap{{QStringLiteral("id"), backend->id()},
                                {QStringLiteral("name"), backend->name()},
                                {QStringLiteral("state"), backend->status.state},
                                {QStringLiteral("detail"), backend->status.detail},
                                {QStringLiteral("fixHint"), backend->status.fix_hint}});
    }
    return list;
}

}  // namespace dikto
