#include "core/models/model_registry.h"

#include "core/models/bounded_json.h"
#include "core/models/sha256.h"
#include "core/paths/user_dirs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace dikto::models {

namespace {

constexpr qint64 CHECKSUM_BLOCK_BYTES = 1'048'576;

QString from_path(const std::filesystem::path &path) {
    return QString::fromStdString(path.string());
}

// The extension of the URL's last component, when its dot is neither first nor last; else ".bin".
QString url_extension(const QString &url) {
    const QString component = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = component.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == component.size() - 1) {
        return QStringLiteral(".bin");
    }
    return component.mid(dot);
}

qint64 regular_files_below(const QString &directory) {
    qint64 count = 0;
    QDirIterator files(directory, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        ++count;
    }
    return count;
}

std::optional<nlohmann::json> read_sidecar(const CatalogModel &model, const QString &directory) {
    QFile file(sidecar_path(model, directory));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    json::Parsed<nlohmann::json> record =
        json::parse_bounded<nlohmann::json>(std::string_view(bytes.constData(), bytes.size()));
    if (!record.error.empty() || !record.value.is_object()) {
        return std::nullopt;
    }
    return std::move(record.value);
}

std::optional<qint64> sidecar_number(const CatalogModel &model, const QString &directory,
                                     const char *key) {
    const auto record = read_sidecar(model, directory);
    if (!record || !record->contains(key) || !(*record)[key].is_number_integer()) {
        return std::nullopt;
    }
    return (*record)[key].get<qint64>();
}

bool multi_file_installed(const CatalogModel &model, const QString &directory) {
    const QDir model_dir(model_path(model, directory));
    return std::all_of(model.files.begin(), model.files.end(), [&](const CatalogFile &file) {
        const QFileInfo info(model_dir.filePath(file.name));
        return info.isFile() && info.size() == file.size_bytes;
    });
}

bool extracted_archive_installed(const CatalogModel &model, const QString &directory) {
    const QString path = model_path(model, directory);
    const auto file_count = sidecar_number(model, directory, "file_count");
    return QFileInfo(path).isDir() && file_count && *file_count != 0 &&
           !QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                               QDir::System);
}

const CatalogModel *largest(const std::vector<const CatalogModel *> &models) {
    const CatalogModel *best = nullptr;
    for (const CatalogModel *model : models) {
        if (best == nullptr || model->size_bytes > best->size_bytes) {
            best = model;
        }
    }
    return best;
}

const CatalogModel *first_recommended(const std::vector<const CatalogModel *> &models) {
    const auto found = std::find_if(models.begin(), models.end(),
                                    [](const CatalogModel *model) { return model->recommended; });
    return found == models.end() ? nullptr : *found;
}

}  // namespace

QString models_dir(const QString &override_dir) {
    if (override_dir.isEmpty()) {
        return from_path(paths::data_dir() / "models");
    }
    if (override_dir == QStringLiteral("~") || override_dir.startsWith(QStringLiteral("~/"))) {
        return QDir::homePath() + override_dir.mid(1);
    }
    return override_dir;
}

QString experimental_dir() {
    return from_path(paths::data_dir() / "experimental");
}

QString external_runtime_dir(const CatalogModel &model) {
    const QString runtime = model.runtime.isEmpty() ? model.engine : model.runtime;
    return experimental_dir() + QLatin1Char('/') + runtime + QStringLiteral("-venv");
}

QString external_runtime_python(const CatalogModel &model) {
#ifdef Q_OS_WIN
    return external_runtime_dir(model) + QStringLiteral("/Scripts/python.exe");
#else
    return external_runtime_dir(model) + QStringLiteral("/bin/python");
#endif
}

bool is_tar_archive(const CatalogModel &model) {
    return model.url.endsWith(QStringLiteral(".tar.bz2")) ||
           model.url.endsWith(QStringLiteral(".tbz2")) ||
           model.url.endsWith(QStringLiteral(".tbz"));
}

QString model_path(const CatalogModel &model, const QString &directory) {
    if (!model.downloadable) {
        return external_runtime_dir(model);
    }
    const QString stem = directory + QLatin1Char('/') + model.id;
    if (model.is_multi_file() || (model.unpack && is_tar_archive(model))) {
        return stem;
    }
    if (model.unpack) {
        return stem + QStringLiteral(".bin");
    }
    return stem + url_extension(model.url);
}

QString sidecar_path(const CatalogModel &model, const QString &directory) {
    return directory + QLatin1Char('/') + model.id + QStringLiteral(".installed.json");
}

void record_install(const CatalogModel &model, const QString &directory) {
    const QString path = model_path(model, directory);
    nlohmann::json record;
    if (model.unpack && is_tar_archive(model)) {
        record["file_count"] = regular_files_below(path);
    } else {
        record["size"] = QFileInfo(path).size();
    }
    QSaveFile file(sidecar_path(model, directory));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QByteArray::fromStdString(record.dump())) < 0 || !file.commit()) {
        throw std::runtime_error(QStringLiteral("cannot write %1: %2")
                                     .arg(file.fileName(), file.errorString())
                                     .toStdString());
    }
}

bool is_installed(const CatalogModel &model, const QString &directory) {
    if (!model.downloadable) {
        return QFileInfo::exists(external_runtime_python(model));
    }
    if (model.is_multi_file()) {
        return multi_file_installed(model, directory);
    }
    if (model.unpack && is_tar_archive(model)) {
        return extracted_archive_installed(model, directory);
    }
    const QFileInfo info(model_path(model, directory));
    if (!info.exists()) {
        return false;
    }
    if (!model.unpack) {
        return info.size() == model.size_bytes;
    }
    const auto recorded_size = sidecar_number(model, directory, "size");
    return recorded_size && *recorded_size == info.size();
}

std::vector<CatalogModel> installed_models(const Catalog &catalog, const QString &directory) {
    std::vector<CatalogModel> installed;
    for (const CatalogModel &model : catalog.models) {
        if (is_installed(model, directory)) {
            installed.push_back(model);
        }
    }
    return installed;
}

std::optional<CatalogModel> select_model(const Catalog &catalog, const QString &directory,
                                         const QString &preferred_id,
                                         const QString &language_hint) {
    const std::vector<CatalogModel> installed = installed_models(catalog, directory);
    if (installed.empty()) {
        return std::nullopt;
    }
    const CatalogModel *preferred = nullptr;
    std::vector<const CatalogModel *> all;
    for (const CatalogModel &model : installed) {
        all.push_back(&model);
        if (!preferred_id.isEmpty() && model.id == preferred_id) {
            preferred = &model;
        }
    }
    if (!language_hint.isEmpty() && language_hint != QStringLiteral("auto")) {
        std::vector<const CatalogModel *> suitable;
        std::copy_if(
            all.begin(), all.end(), std::back_inserter(suitable),
            [&](const CatalogModel *model) { return model->supports_language(language_hint); });
        if (preferred != nullptr &&
            std::find(suitable.begin(), suitable.end(), preferred) != suitable.end()) {
            return *preferred;
        }
        if (const CatalogModel *recommended = first_recommended(suitable)) {
            return *recommended;
        }
        if (!suitable.empty()) {
            return *largest(suitable);
        }
        // A model that does not know the language would write another language's words.
        return std::nullopt;
    }
    if (preferred != nullptr) {
        return *preferred;
    }
    if (const CatalogModel *recommended = first_recommended(all)) {
        return *recommended;
    }
    return *largest(all);
}

bool verify_checksum(const CatalogModel &model, const QString &directory) {
    QFile file(model_path(model, directory));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    Sha256 digest;
    while (!file.atEnd()) {
        const QByteArray block = file.read(CHECKSUM_BLOCK_BYTES);
        if (block.isEmpty() && file.error() != QFileDevice::NoError) {
            return false;
        }
        digest.add(block.constData(), static_cast<std::size_t>(block.size()));
    }
    return digest.hex() == model.sha256;
}

}  // namespace dikto::models
