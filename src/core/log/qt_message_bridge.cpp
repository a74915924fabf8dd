// SPDX-License-Identifier: MIT
#include "core/log/qt_message_bridge.h"

#include <QString>
#include <QtGlobal>

#include <cstring>

#include "core/log/log.h"

namespace dikto::log {
namespace {

Level level_of(QtMsgType type) {
    switch (type) {
        case QtDebugMsg:
            return Level::Debug;
        case QtInfoMsg:
            return Level::Info;
        case QtWarningMsg:
            return Level::Warning;
        case QtCriticalMsg:
            return Level::Error;
        case QtFatalMsg:
            return Level::Critical;
    }
    return Level::Warning;
}

// Qt aborts after this returns for a fatal message, so the record is written before that.
void forward_qt_message(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    const char *category = context.category;
    const bool default_category = category == nullptr || std::strcmp(category, "default") == 0;
    logger(QT_LOGGER).log(level_of(type), default_category ? message
                                                           : QString::fromLatin1(category) +
                                                                 QStringLiteral(": ") + message);
}

}  // namespace

void install_qt_message_bridge() {
    qInstallMessageHandler(forward_qt_message);
}

}  // namespace dikto::log
