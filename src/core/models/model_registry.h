#pragma once

#include "core/models/catalog.h"

#include <QString>

#include <optional>
#include <vector>

// Where catalogue models live on disk, whether they are installed, and which one to dictate with.
// Stateless: every answer reflects the disk at the moment of the call.
namespace dikto::models {

// The override (a leading "~" meaning the home folder) when non-empty, else the per-user data
// folder's models/.
QString models_dir(const QString &override_dir = {});
QString experimental_dir();
// experimental/{runtime}-venv, where {runtime} falls back to the engine.
QString external_runtime_dir(const CatalogModel &model);
QString external_runtime_python(const CatalogModel &model);

// The URL ends in ".tar.bz2", ".tbz2" or ".tbz".
bool is_tar_archive(const CatalogModel &model);
QString model_path(const CatalogModel &model, const QString &directory);
QString sidecar_path(const CatalogModel &model, const QString &directory);

// Writes {id}.installed.json for a finished download; throws std::runtime_error on failure.
void record_install(const CatalogModel &model, const QString &directory);
// Cheap (sizes and the install record, no hashing).
bool is_installed(const CatalogModel &model, const QString &directory);
std::vector<CatalogModel> installed_models(const Catalog &catalog, const QString &directory);

// The installed model to dictate with: the preferred one when it suits the language hint, else a
// recommended one, else the largest; absent when nothing installed suits the hint.
std::optional<CatalogModel> select_model(const Catalog &catalog, const QString &directory,
                                         const QString &preferred_id = {},
                                         const QString &language_hint = QStringLiteral("auto"));

// The SHA-256 of the model file equals the catalogue digest (plain single-file models only).
bool verify_checksum(const CatalogModel &model, const QString &directory);

}  // namespace dikto::models
