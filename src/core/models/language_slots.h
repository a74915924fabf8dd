// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/catalog.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace dikto {
class SettingsService;
}

namespace dikto::models {

// The dictation languages that each have a model of their own: Swedish, English, multilingual.
inline const QStringList DICTATION_LANGUAGES{QStringLiteral("sv"), QStringLiteral("en"),
                                             QStringLiteral("ml")};

// Assigns the model to each of the dictation-language slots "sv", "en" and "ml" that has no
// model yet and that the model supports; a multilingual model fills every empty slot.
void auto_assign_language(SettingsService &settings, const CatalogModel &model);

// The installed models that can serve the dictation language, recommended ones first, then the
// larger ones.
std::vector<CatalogModel> models_serving(const Catalog &catalog, const QString &models_directory,
                                         const QString &language);
// The same among models already known to be installed, for a caller that looks at several
// languages at once and reads the disk once.
std::vector<CatalogModel> models_serving(const std::vector<CatalogModel> &installed,
                                         const QString &language);

// After a model was removed: each language it served gets the best installed model that serves
// it, or none.
void reassign_removed_model(SettingsService &settings, const Catalog &catalog,
                            const QString &models_directory, const QString &removed_id);

}  // namespace dikto::models
