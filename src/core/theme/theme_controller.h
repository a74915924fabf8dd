// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

#include "core/theme/color_scheme_hint.h"
#include "core/theme/kde_color_scheme.h"

namespace dikto {

class SettingsService;

namespace theme {

// The window's palette: the chosen scheme, or the desktop's with "system".
class ThemeController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString effectiveScheme READ effectiveScheme NOTIFY effectiveSchemeChanged)
    Q_PROPERTY(QVariantMap palette READ palette NOTIFY paletteChanged)

public:
    // Reads kdeglobals under Plasma and follows the running application's hint.
    explicit ThemeController(SettingsService &settings, QObject *parent = nullptr);
    ThemeController(SettingsService &settings, std::optional<KdeColorScheme> kde,
                    std::unique_ptr<ColorSchemeHint> hint, QObject *parent = nullptr);

    QString effectiveScheme() const { return effective_scheme_; }
    QVariantMap palette() const;

signals:
    void effectiveSchemeChanged(const QString &scheme);
    void paletteChanged();

private:
    QString system_scheme() const;
    QString compute_effective_scheme() const;
    void recompute();

    SettingsService &settings_;
    std::optional<KdeColorScheme> kde_;
    std::unique_ptr<ColorSchemeHint> hint_;
    QString effective_scheme_;
};

}  // namespace theme
}  // namespace dikto
