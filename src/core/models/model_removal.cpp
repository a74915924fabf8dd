// SPDX-License-Identifier: MIT
#include "core/models/model_removal.h"

#include "core/log/log.h"
#include "core/models/model_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dikto::models {
namespace {

log::Logger &logger() {
    return log::logger("dikto.models");
}

// The path with ".." folded and every link of its existing part resolved; a missing tail is
// appended as written.
QString resolved(const QString &path) {
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QString tail;
    while (!existing.isEmpty() && !QFileInfo::exists(existing) &&
           !QFileInfo(existing).isSymLink()) {
        const QFileInfo info(existing);
        tail = tail.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + tail;
        const QString parent = info.path();
        if (parent == existing) {
            break;
        }
        existing = parent;
    }
    // A dangling link resolves to nothing; treat its own target as where it leads.
    const QFileInfo info(existing);
    QString real = info.canonicalFilePath();
    if (real.isEmpty() && info.isSymLink()) {
        real = QDir::cleanPath(info.symLinkTarget());
    }
    if (real.isEmpty()) {
        real = existing;
    }
    return tail.isEmpty() ? real : QDir::cleanPath(real + QLatin1Char('/') + tail);
}

void delete_path(const QString &path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) {
        QDir(path).removeRecursively();
    } else if (info.exists() || info.isSymLink()) {
        QFile::remove(path);
    }
}

bool check_below(const QString &path, const QString &root, const CatalogModel &model) {
    if (is_strictly_below(path, root)) {
        return true;
    }
    logger().warning(QStringLiteral("Refusing to remove %1 for model %2: it is not inside %3")
                         .arg(path, model.id, root));
    return false;
}

}  // namespace

bool is_strictly_below(const QString &path, const QString &root) {
    const QString real_root = resolved(root);
    const QString real_path = resolved(path);
    const QString prefix =
        real_root.endsWith(QLatin1Char('/')) ? real_root : real_root + QLatin1Char('/');
    return real_path.startsWith(prefix) && real_path.size() > prefix.size();
}

void remove_model_files(const CatalogModel &model, const QString &models_directory) {
    if (!is_plain_path_component(model.id)) {
        logger().warning(
            QStringLiteral("Refusing to remove model %1: its id is not a plain file name")
                .arg(model.id));
        return;
    }
    const QString target =
        model.downloadable ? model_path(model, models_directory) : external_runtime_dir(model);
    const QString root = model.downloadable ? models_directory : experimental_dir();
    if (check_below(target, root, model)) {
        delete_path(target);
    }
    const QString record = sidecar_path(model, models_directory);
    if (check_below(record, models_directory, model)) {
        delete_path(record);
    }
}

}  // namespace dikto::models
