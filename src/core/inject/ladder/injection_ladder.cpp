#include "core/inject/ladder/injection_ladder.h"

#include <QVariantMap>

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

InjectionResult InjectionLadder::inject(const QString &text) {
    bool changed = false;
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
