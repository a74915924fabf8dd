// SPDX-License-Identifier: MIT
#include "core/dictation/audio_file_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace dikto::dictation {

QString local_path(const QString &text) {
    QString path = text.trimmed();
    if (path.startsWith(QLatin1String("file:"))) {
        path = QUrl(path).toLocalFile();
    }
    if (path == QLatin1String("~")) {
        return QDir::homePath();
    }
    if (path.startsWith(QLatin1String("~/"))) {
        return QDir::homePath() + path.mid(1);
    }
    return path;
}

QString input_path(const QString &source) {
    const QString path = local_path(source);
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

QString export_path(const QString &target, const QString &format) {
    const QString path = local_path(target);
    if (path.isEmpty()) {
        return {};
    }
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name whose only dot is its first character (".take") has no extension.
    const QString extension = dot > 0 ? name.mid(dot).toLower() : QString();
    if (extension == QLatin1String(".ogg") || extension == QLatin1String(".wav")) {
        return path;
    }
    const QString stem = dot > 0 ? path.left(path.size() - (name.size() - dot)) : path;
    return stem + QLatin1Char('.') + format;
}

}  // namespace dikto::dictation
