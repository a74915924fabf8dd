// SPDX-License-Identifier: MIT
#include "core/theme/color_scheme_hint.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

#include "core/theme/palettes.h"

namespace dikto::theme {

ApplicationColorSchemeHint::ApplicationColorSchemeHint(QObject *parent) : ColorSchemeHint(parent) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this,
            &ColorSchemeHint::changed);
#else
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
    }
#endif
}

std::optional<QString> ApplicationColorSchemeHint::scheme() const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    switch (QGuiApplication::styleHints()->colorScheme()) {
        case Qt::ColorScheme::Dark:
            return DARK;
        case Qt::ColorScheme::Light:
            return LIGHT;
        default:
            return std::nullopt;
    }
#else
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return std::nullopt;
    }
    const bool dark = QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
    return dark ? std::optional<QString>(DARK) : std::nullopt;
#endif
}

bool ApplicationColorSchemeHint::eventFilter(QObject *watched, QEvent *event) {
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange) {
        emit changed();
    }
    return ColorSchemeHint::eventFilter(watched, event);
}

}  // namespace dikto::theme
