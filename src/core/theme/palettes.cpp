// SPDX-License-Identifier: MIT
#include "core/theme/palettes.h"

namespace dikto::theme {
namespace {

QVariantMap light_palette() {
    return {
        {QStringLiteral("window"), QStringLiteral("#f4f7f5")},
        {QStringLiteral("surface"), QStringLiteral("#ffffff")},
        {QStringLiteral("surfaceElevated"), QStringLiteral("#ffffff")},
        {QStringLiteral("border"), QStringLiteral("#d5dcd8")},
        {QStringLiteral("text"), QStringLiteral("#1a1f1c")},
        {QStringLiteral("textMuted"), QStringLiteral("#5c655f")},
        {QStringLiteral("accent"), QStringLiteral("#14a06e")},
        {QStringLiteral("onAccent"), QStringLiteral("#ffffff")},
        {QStringLiteral("danger"), QStringLiteral("#b00020")},
        // Beyond the nine core roles: notices, links, the modal scrim and the proofreading diff.
        {QStringLiteral("warning"), QStringLiteral("#c98a12")},
        {QStringLiteral("info"), QStringLiteral("#3b82c4")},
        {QStringLiteral("scrim"), QStringLiteral("#59000000")},
        {QStringLiteral("diffRemoved"), QStringLiteral("#c62828")},
        {QStringLiteral("diffAdded"), QStringLiteral("#2e7d32")},
    };
}

QVariantMap dark_palette() {
    return {
        {QStringLiteral("window"), QStringLiteral("#1a1e1c")},
        {QStringLiteral("surface"), QStringLiteral("#242a27")},
        {QStringLiteral("surfaceElevated"), QStringLiteral("#2d3531")},
        {QStringLiteral("border"), QStringLiteral("#3c4540")},
        {QStringLiteral("text"), QStringLiteral("#e6eae8")},
        {QStringLiteral("textMuted"), QStringLiteral("#9aa49e")},
        {QStringLiteral("accent"), QStringLiteral("#3ddc97")},
        {QStringLiteral("onAccent"), QStringLiteral("#0a2e1f")},
        {QStringLiteral("danger"), QStringLiteral("#ef7a85")},
        {QStringLiteral("warning"), QStringLiteral("#e0a93a")},
        {QStringLiteral("info"), QStringLiteral("#6aa9e0")},
        {QStringLiteral("scrim"), QStringLiteral("#8c000000")},
        {QStringLiteral("diffRemoved"), QStringLiteral("#ef8a8a")},
        {QStringLiteral("diffAdded"), QStringLiteral("#7fd89a")},
    };
}

}  // namespace

const Palettes PALETTES{light_palette(), dark_palette()};

const QVariantMap &palette_for(const QString &scheme) {
    return scheme == DARK ? PALETTES.dark : PALETTES.light;
}

}  // namespace dikto::theme
