#pragma once

#include "core/models/catalog.h"

#include <QString>

#include <optional>

namespace dikto::models {

// models.json in the application's read-only data folder.
QString builtin_catalog_path();
// models.user.json in the per-user configuration folder.
QString user_catalog_path();

// The models of one catalogue file and a problem line for the file or each rejected entry.
// A missing file is no problem. Reads the file on every call.
Catalog load_catalog_file(const QString &path);

// The built-in catalogue with the user's merged over it by id: a user entry replaces the built-in
// one in its place, a new id is appended. Never fails. Any thread may call it: the parsed files
// are kept and read again only when a file's size, times or identity change (or while it is too
// recent for its times to tell); each new problem is logged once as a warning.
Catalog load_catalog(const std::optional<QString> &user_path = std::nullopt,
                     const std::optional<QString> &builtin_path = std::nullopt);

}  // namespace dikto::models
