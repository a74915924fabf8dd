// SPDX-License-Identifier: MIT
#include "core/models/language_slots.h"

#include "core/models/model_registry.h"
#include "core/settings/settings_service.h"

#include <algorithm>

namespace dikto::models {

void auto_assign_language(SettingsService &settings, const CatalogModel &model) {
    for (const QString &code : DICTATION_LANGUAGES) {
        if (settings.language_model_for(code).isEmpty() && model.supports_language(code)) {
            settings.set_language_model(code, model.id);
        }
    }
}

std::vector<CatalogModel> models_serving(const Catalog &catalog, const QString &models_directory,
                                         const QString &language) {
    return models_serving(installed_models(catalog, models_directory), language);
}

std::vector<CatalogModel> models_serving(const std::vector<CatalogModel> &installed,
                                         const QString &language) {
    std::vector<CatalogModel> serving;
    for (const CatalogModel &model : installed) {
        if (model.supports_language(language)) {
            serving.push_back(model);
        }
    }
    std::stable_sort(serving.begin(), serving.end(), [](const auto &a, const auto &b) {
        return std::make_pair(!a.recommended, -a.size_bytes) <
               std::make_pair(!b.recommended, -b.size_bytes);
    });
    return serving;
}

void reassign_removed_model(SettingsService &settings, const Catalog &catalog,
                            const QString &models_directory, const QString &removed_id) {
    for (const QString &code : DICTATION_LANGUAGES) {
        if (settings.language_model_for(code) != removed_id) {
            continue;
        }
        const std::vector<CatalogModel> serving = models_serving(catalog, models_directory, code);
        settings.set_language_model(code, serving.empty() ? QString() : serving.front().id);
    }
}

}  // namespace dikto::models
