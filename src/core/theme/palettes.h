// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariantMap>

namespace dikto::theme {

inline const QString LIGHT = QStringLiteral("light");
inline const QString DARK = QStringLiteral("dark");

// The window's two fixed palettes, role name to "#rrggbb" (or "#aarrggbb" for translucent roles).
// Every colour the window draws comes from here.
struct Palettes {
    QVariantMap light;
    QVariantMap dark;
};

extern const Palettes PALETTES;

// The palette of `scheme`; anything but "dark" gets the light one.
const QVariantMap &palette_for(const QString &scheme);

}  // namespace dikto::theme
