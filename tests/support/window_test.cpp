#include "tests/support/window_test.h"

#include <algorithm>

#include <QtQuickTest/quicktest.h>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QQuickItem>
#include <QQuickStyle>
#include <QSet>
#include <QTest>

#include "core/settings/settings_file.h"
#include "tests/support/app_process.h"

namespace dikto::testing {

QStringList &qml_warnings() {
    static QStringList warnings;
    return warnings;
}

void collect_qml_warnings(QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QStringLiteral(".qml"))) {
        qml_warnings() << message;
    }
}

QPalette dark_palette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, Qt::white);
    return palette;
}

void WindowTest::SetUpTestSuite() {
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
}

void WindowTest::SetUp() {
    qml_warnings().clear();
    previous_handler_ = qInstallMessageHandler(collect_qml_warnings);
    settings::Settings finished_guide;
    finished_guide.onboarding_done = true;
    settings::save_settings(finished_guide, settings::default_config_path());
}

void WindowTest::TearDown() {
    shell_.reset();
    qInstallMessageHandler(previous_handler_);
    QApplication::setPalette(QPalette());
}

bool WindowTest::wait_until_shown(QQuickWindow *window) {
    return wait_until(
        [&] { return window->isExposed() && window->property("pagesEnabled").toBool(); });
}

void WindowTest::save(const QImage &image, const QString &name) {
    QDir().mkpath(QStringLiteral("screenshots"));
    image.save(QStringLiteral("screenshots/") + name);
}

void WindowTest::scroll_into_view(QQuickItem *page, const QQuickItem *item) {
    QQuickTest::qWaitForPolish(page->window());
    const qreal y =
        item->mapToItem(page->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
    const qreal max_y = std::max(0.0, page->property("contentHeight").toReal() - page->height());
    page->setProperty("contentY", std::clamp(y - page->height() / 3, 0.0, max_y));
}

void WindowTest::click_centre(QQuickWindow *window, const QQuickItem *item) {
    // Items a model change has just created are placed by their layouts at the next polish.
    QQuickTest::qWaitForPolish(window);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

int WindowTest::distinct_colours(const QImage &image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

}  // namespace dikto::testing
