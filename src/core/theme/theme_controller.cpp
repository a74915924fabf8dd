// SPDX-License-Identifier: MIT
#include "core/theme/theme_controller.h"

#include "core/settings/settings_service.h"
#include "core/theme/palettes.h"

namespace dikto::theme {

ThemeController::ThemeController(SettingsService &settings, QObject *parent)
    : ThemeController(settings, detect_kde_color_scheme(),
                      std::make_unique<ApplicationColorSchemeHint>(), parent) {}

ThemeController::ThemeController(SettingsService &settings, std::optional<KdeColorScheme> kde,
                                 std::unique_ptr<ColorSchemeHint> hint, QObject *parent)
    : QObject(parent), settings_(settings), kde_(std::move(kde)), hint_(std::move(hint)) {
    effective_scheme_ = compute_effective_scheme();
    connect(&settings_, &SettingsService::themeChanged, this, &ThemeController::recompute);
    connect(hint_.get(), &ColorSchemeHint::changed, this, &ThemeController::recompute);
    // A desktop change after the settings are gone has nothing left to read.
    connect(&settings_, &QObject::destroyed, this, [this] { hint_->disconnect(this); });
}

QVariantMap ThemeController::palette() const {
    return palette_for(effective_scheme_);
}

QString ThemeController::system_scheme() const {
    if (const auto hinted = hint_->scheme()) {
        return *hinted;
    }
    if (kde_ && kde_->scheme) {
        return *kde_->scheme;
    }
    return LIGHT;
}

QString ThemeController::compute_effective_scheme() const {
    const QString chosen = settings_.theme();
    return chosen == LIGHT || chosen == DARK ? chosen : system_scheme();
}

void ThemeController::recompute() {
    const QString scheme = compute_effective_scheme();
    if (scheme == effective_scheme_) {
        return;
    }
    effective_scheme_ = scheme;
    emit effectiveSchemeChanged(scheme);
    emit paletteChanged();
}

}  // namespace dikto::theme
