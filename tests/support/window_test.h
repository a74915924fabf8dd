#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace dikto::testing {

// The warnings about QML files printed since the list was last cleared; filled by
// collect_qml_warnings once that is installed with qInstallMessageHandler.
QStringList &qml_warnings();
void collect_qml_warnings(QtMsgType type, const QMessageLogContext &context,
                          const QString &message);

// A dark desktop palette, as a dark colour scheme would give the application.
QPalette dark_palette();

}  // namespace dikto::testing
