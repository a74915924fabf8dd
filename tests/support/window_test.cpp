#include "tests/support/window_test.h"

#include <QColor>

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

}  // namespace dikto::testing
