#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/settings/settings.h"

// The settings file's text and the record it describes. Plain C++ without Qt, so the loader can
// be fuzzed on its own.
namespace dikto::settings {

// The record read from the text of a settings file: every field is validated on its own and a
// refused value keeps its default, then the migrations of older files apply. nullopt when the
// text is not valid UTF-8 JSON or its top level is not an object.
std::optional<Settings> settings_from_json(std::string_view text);

// The text of a settings file: keys sorted, two-space indent, ASCII only, one final newline.
std::string settings_to_json(const Settings &settings);

}  // namespace dikto::settings
