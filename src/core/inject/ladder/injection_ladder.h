#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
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
// Before a rung sends key events, the walk waits (at most MODIFIER_RELEASE_WAIT_S, serving
// events) until the user holds no modifier, so that the text is not typed as shortcuts (a
// push-to-talk ends on its key while Ctrl and Shift may still be down). GUI thread only.
inline constexpr double MODIFIER_RELEASE_WAIT_S = 1.0;

class InjectionLadder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList statusList READ statusList NOTIFY statusesChanged)

public:
    using Backends = std::vector<std::shared_ptr<InjectorBackend>>;

    explicit InjectionLadder(Backends backends, double cooldown = REPROBE_COOLDOWN_S,
                             QObject *parent = nullptr, MonotonicClock clock = monotonic_seconds);

    // Whether the user holds a modifier key now; none when the platform cannot tell.
    using ModifierProbe = std::function<std::optional<bool>()>;

    Backends backends() const { return backends_; }
    void set_modifier_probe(ModifierProbe probe) { modifier_probe_ = std::move(probe); }
    // Delivers through the first rung that can; rungs that paste use the given keys.
    InjectionResult inject(const QString &text, const PasteKeyChoice &paste_key = {});
    // One map per rung in order: id, name, state, detail, fixHint.
    QVariantList statuses() const;
    QVariantList statusList() const { return statuses(); }

public slots:
    void probe_all();

signals:
    void statusesChanged();

private:
    void wait_for_modifiers_released();

    const Backends backends_;
    ModifierProbe modifier_probe_;
    const double cooldown_;
    const MonotonicClock clock_;
};

}  // namespace dikto
