// SPDX-License-Identifier: MIT
#include "core/engines/workers/private_audio_file.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace dikto::engines {

PrivateAudioFile::PrivateAudioFile(const QByteArray &contents, const QString &prefix,
                                   const QString &suffix)
    : dir_(QDir::tempPath() + QLatin1Char('/') + prefix + QStringLiteral("XXXXXX")) {
    if (!dir_.isValid()) {
        throw std::runtime_error(QCoreApplication::translate("ExternalNvidiaEngine",
                                                             "cannot create a temporary folder: %1")
                                     .arg(dir_.errorString())
                                     .toStdString());
    }
    path_ = dir_.filePath(prefix + QStringLiteral("audio") + suffix);
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(contents) < 0 || !file.flush()) {
        throw std::runtime_error(
            QCoreApplication::translate("ExternalNvidiaEngine", "cannot write %1: %2")
                .arg(path_, file.errorString())
                .toStdString());
    }
}

}  // namespace dikto::engines
