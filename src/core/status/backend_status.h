#pragma once

#include <QString>

namespace dikto {

// The status of one platform backend (a hotkey backend or an injection rung). Details and hints
// are fixed English texts shown to the user as they are.
struct BackendStatus {
    QString state = QStringLiteral("unavailable");  // "ready", "degraded" or "unavailable"
    QString detail;
    QString fix_hint;

    bool usable() const {
        return state == QLatin1String("ready") || state == QLatin1String("degraded");
    }
    bool operator==(const BackendStatus &) const = default;

    static BackendStatus ready(QString detail, QString fix_hint = {}) {
        return {QStringLiteral("ready"), std::move(detail), std::move(fix_hint)};
    }
    static BackendStatus degraded(QString detail, QString fix_hint = {}) {
        return {QStringLiteral("degraded"), std::move(detail), std::move(fix_hint)};
    }
    static BackendStatus unavailable(QString detail, QString fix_hint = {}) {
        return {QStringLiteral("unavailable"), std::move(detail), std::move(fix_hint)};
    }
};

// What every backend reports before its first probe.
inline const BackendStatus UNPROBED = BackendStatus::unavailable(
    QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "not probed yet")));

}  // namespace dikto
