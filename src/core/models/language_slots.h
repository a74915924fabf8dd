// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/catalog.h"

namespace dikto {
class SettingsService;
}

namespace dikto::models {

// Assigns the model to each of the dictation-language slots "sv", "en" and "ml" that has no
// model yet and that the model supports; a multilingual model fills every empty slot.
void auto_assign_language(SettingsService &settings, const CatalogModel &model);

}  // namespace dikto::models
