// SPDX-License-Identifier: MIT
#include "core/recent_segments/recent_segments_controller.h"

#include <QVariantMap>

#include "core/inject/clipboard/clipboard.h"
#include "core/settings/settings_service.h"

namespace dikto {

RecentSegmentsController::RecentSegmentsController(SettingsService &settings, QObject *parent,
                                                   Clock clock, ClipboardWriter clipboard)
    : QObject(parent),
      settings_(settings),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      clipboard_(clipboard ? std::move(clipboard) : ClipboardWriter(set_clipboard)) {
    connect(&settings_, &SettingsService::recentSegmentsEnabledChanged, this, [this](bool on) {
        if (!on) {
            clear();
        }
    });
    connect(&settings_, &SettingsService::recentSegmentsLimitChanged, this, [this] {
        if (trim_to_limit()) {
            emit rowsChanged();
        }
    });
}

void RecentSegmentsController::record(const QString &text, const QString &source) {
    if (text.isEmpty() || !settings_.recent_segments_enabled_value()) {
        return;
    }
    rows_.prepend(QVariantMap{
        {QStringLiteral("ts"), clock_().toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        {QStringLiteral("source"), source},
        {QStringLiteral("text"), text},
    });
    trim_to_limit();
    emit rowsChanged();
}

void RecentSegmentsController::clear() {
    if (rows_.isEmpty()) {
        return;
    }
    rows_.clear();
    emit rowsChanged();
}

bool RecentSegmentsController::copy(const QString &text) {
    return !text.isEmpty() && clipboard_(text);
}

bool RecentSegmentsController::trim_to_limit() {
    const qsizetype limit = std::max(1, settings_.recent_segments_limit_value());
    if (rows_.size() <= limit) {
        return false;
    }
    rows_.resize(limit);
    return true;
}

}  // namespace dikto
