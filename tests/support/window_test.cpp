#include "tests/support/window_test.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QQuickStyle>
#include <QSet>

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
