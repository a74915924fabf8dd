// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/catalog.h"

#include <QString>

namespace dikto::models {

// Deletes what a model left on disk: the external runtime folder below experimental/ for a model
// that is not downloadable, else the model file or folder in `models_directory`, and the install
// record. A target that is not strictly below its root once ".." and symbolic links are resolved
// (or a model id that is not a plain name) deletes nothing and logs a warning. Other file-system
// errors are ignored. Partial download files stay.
void remove_model_files(const CatalogModel &model, const QString &models_directory);

// True when `path`, with its symbolic links resolved as far as it exists, lies strictly below
// `root` (whose links are resolved too).
bool is_strictly_below(const QString &path, const QString &root);

}  // namespace dikto::models
