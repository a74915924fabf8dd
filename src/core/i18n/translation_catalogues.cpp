// SPDX-License-Identifier: MIT
#include "core/i18n/translation_catalogues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/paths/share_dir.h"
#include "core/paths/user_dirs.h"
#include "core/platform/command_runner.h"

namespace dikto::i18n {
namespace {

const QString SOURCE_PREFIX = QStringLiteral("dikto_");

QStringList catalogue_codes(const QString &directory) {
    QStringList codes;
    const QStringList files =
        QDir(directory).entryList({QStringLiteral("dikto_*.qm")}, QDir::Files);
    for (const QString &file : files) {
        codes.append(file.mid(SOURCE_PREFIX.size(), file.size() - SOURCE_PREFIX.size() - 3));
    }
    return codes;
}

bool is_usable_file(const QString &path) {
    return QFileInfo(path).isFile();
}

}  // namespace

QString builtin_translation_dir() {
    return paths::share_dir() + QStringLiteral("/data/i18n");
}

QString catalogue_output_dir(const QString &translation_dir) {
    const QFileInfo directory(translation_dir);
    if (directory.isDir() && directory.isWritable()) {
        return translation_dir;
    }
    return QString::fromStdString((paths::cache_dir() / "i18n").string());
}

QSet<QString> available_languages(const QString &translation_dir) {
    QSet<QString> languages{SOURCE_LANGUAGE};
    for (const QString &code : catalogue_codes(translation_dir)) {
        languages.insert(code);
    }
    const QString output = catalogue_output_dir(translation_dir);
    if (QDir(output) != QDir(translation_dir)) {
        for (const QString &code : catalogue_codes(output)) {
            languages.insert(code);
        }
    }
    return languages;
}

std::optional<QString> find_translation_compiler() {
    const QString on_path = QStandardPaths::findExecutable(QStringLiteral("lrelease"));
    if (!on_path.isEmpty()) {
        return on_path;
    }
    const QString beside = QCoreApplication::applicationDirPath();
    for (const QString &candidate : {QStringLiteral("lrelease"), QStringLiteral("lrelease.exe"),
                                     QStringLiteral("Scripts/lrelease.exe")}) {
        const QFileInfo file(beside + QLatin1Char('/') + candidate);
        if (file.isFile() && file.isExecutable()) {
            return file.absoluteFilePath();
        }
    }
    return std::nullopt;
}

bool compile_translations(const QString &translation_dir, CommandRunner &runner,
                          const CompilerLocator &locate_compiler) {
    const QString output = catalogue_output_dir(translation_dir);
    bool all_usable = true;
    std::optional<std::optional<QString>> compiler;  // looked up once, when first needed
    const QFileInfoList sources =
        QDir(translation_dir).entryInfoList({QStringLiteral("dikto_*.ts")}, QDir::Files);
    for (const QFileInfo &source : sources) {
        if (source.fileName() == SOURCE_PREFIX + SOURCE_LANGUAGE + QStringLiteral(".ts")) {
            continue;
        }
        const QString target =
            output + QLatin1Char('/') + source.completeBaseName() + QStringLiteral(".qm");
        const QFileInfo existing(target);
        if (existing.isFile() && existing.lastModified() >= source.lastModified()) {
            continue;
        }
        if (!compiler) {
            compiler = locate_compiler();
        }
        if (!*compiler || !QDir().mkpath(output)) {
            all_usable = all_usable && is_usable_file(target);
            continue;
        }
        const CommandOutcome outcome =
            runner.run(**compiler, {source.absoluteFilePath(), QStringLiteral("-qm"), target},
                       COMMAND_TIMEOUT);
        all_usable = all_usable && (outcome == CommandOutcome::succeeded || is_usable_file(target));
    }
    return all_usable;
}

QString resolve_language(const QString &setting, const QString &translation_dir,
                         const QLocale &system) {
    const QString code = setting == QLatin1String("system")
                             ? system.name().section(QLatin1Char('_'), 0, 0)
                             : setting;
    return available_languages(translation_dir).contains(code) ? code : SOURCE_LANGUAGE;
}

}  // namespace dikto::i18n
