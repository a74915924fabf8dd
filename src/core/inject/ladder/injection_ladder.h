#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

#include "core/inject/ladder/injector_backend.h"

namespace dikto {

struct InjectionResult {
    bool delivered = false;
    QString backend_id;  // the rung that delivered; empty when none did
    // A rung failed after it may have typed part of the text, so no lower rung was tried.
    bool stopped_partway = false;
    bool operator==(const InjectionResult &) const = default;
};

// The ordered rungs of text delivery. Every delivery walks from the top: unusable rungs are
// probed again after their cool-down (so a tool that comes back takes over again), a rung whose
// delivery fails is demoted, and the first rung that delivers ends the walk. A rung that fails
// after it may have typed part of the text also ends it: the text must never arrive twice.
// GUI thread only.
class InjectionLadder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList statusList READ statusList NOTIFY statusesChanged)

public:
    using Backends = std::vector<std::shared_ptr<InjectorBackend>>;

    explicit InjectionLadder(Backends backends, double cooldown = REPROBE_COOLDOWN_S,
                             QObject *parent = nullptr, MonotonicClock clock = monotonic_seconds);

    Backends backends() const { return backends_; }
    InjectionResult inject(const QString &text);
    // One map per rung in order: id, name, state, detail, fixHint.
    QVariantList statuses() const;
    QVariantList statusList() const { return statuses(); }

public slots:
    void probe_all();

signals:
    void statusesChanged();

private:
    const Backends backends_;
    const double cooldown_;
    const MonotonicClock clock_;
};

}  // namespace dikto
