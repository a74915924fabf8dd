#include "tray/tray_badge.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace dikto {

QColor state_color(AppState state) {
    switch (state) {
        case AppState::Idle:
            return QColor(QStringLiteral("#14a06e"));
        case AppState::Listening:
            return QColor(QStringLiteral("#d32f2f"));
        case AppState::Transcribing:
            return QColor(QStringLiteral("#f9a825"));
        case AppState::Error:
            return QColor(QStringLiteral("#b00020"));
    }
    return QColor(QStringLiteral("#14a06e"));
}

QImage make_tray_badge(AppState state, const QString &label, std::optional<QColor> color) {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color.value_or(state_color(state)));
    painter.drawEllipse(QRect(4, 4, 56, 56));

    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(label.size() <= 1 ? 36 : 28);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, label.toUpper());
    return image;
}

QIcon make_tray_icon(AppState state, const QString &label, std::optional<QColor> color) {
    return QIcon(QPixmap::fromImage(make_tray_badge(state, label, color)));
}

}  // namespace dikto
