#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <optional>

#include "core/state/app_state.h"

namespace dikto {

// The colour that shows each dictation state in the tray.
QColor state_color(AppState state);

// A 64 × 64 circular badge in the state's colour (or the given one) with the label in white.
QIcon make_tray_icon(AppState state, const QString &label = QStringLiteral("D"),
                     std::optional<QColor> color = std::nullopt);

// The badge as an image, for drawing checks.
QImage make_tray_badge(AppState state, const QString &label, std::optional<QColor> color);

}  // namespace dikto
