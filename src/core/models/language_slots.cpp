// SPDX-License-Identifier: MIT
#include "core/models/language_slots.h"

#include "core/settings/settings_service.h"

namespace dikto::models {

void auto_assign_language(SettingsService &settings, const CatalogModel &model) {
    for (const QString &code : {QStringLiteral("sv"), QStringLiteral("en"), QStringLiteral("ml")}) {
        if (settings.language_model_for(code).isEmpty() && model.supports_language(code)) {
            settings.set_language_model(code, model.id);
        }
    }
}

}  // namespace dikto::models
