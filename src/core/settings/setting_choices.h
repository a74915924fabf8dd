// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/settings/settings.h"

// The values a setting may take: the list of every setting that is one of a few words, with the
// label the window shows for each, and the range of every clamped number. The loader, the
// setters of SettingsService and the window's choice lists all read this table, so a new value
// is added in setting_choices.cpp and nowhere else. Plain C++ without Qt, like the loader.
namespace dikto::settings {

// The translation context of the choices' labels.
inline constexpr const char *CHOICE_LABEL_CONTEXT = "SettingChoices";

// Where a value outside the list is refused.
enum class Enforcement {
    // A value read from the file falls back to the default, and the setter refuses it.
    loaded_and_set,
    // The setter refuses it; a value read from the file is kept as it is.
    set_only,
    // Nowhere: the window offers the list, and any text is kept.
    offered_only,
};

struct Choice {
    std::string_view value;
    // The label's source text, translated in CHOICE_LABEL_CONTEXT when it reaches the window;
    // nullptr when the window shows no list for the setting.
    const char *label;
};

struct ChoiceSetting {
    // The setting's name in the settings file.
    std::string_view key;
    std::string Settings::*field;
    Enforcement enforcement;
    // In the order the window lists them.
    std::span<const Choice> choices;

    bool lists(std::string_view value) const;
    bool keeps_when_loaded(std::string_view value) const;
    bool takes_when_set(std::string_view value) const;
};

struct RangeSetting {
    // The setting's name in the settings file.
    std::string_view key;
    int Settings::*field;
    int min;
    int max;

    int clamped(int value) const;
};

std::span<const ChoiceSetting> choice_settings();
std::span<const RangeSetting> range_settings();

// nullptr when the setting has no list of choices.
const ChoiceSetting *find_choice_setting(std::string_view key);
const ChoiceSetting *find_choice_setting(std::string Settings::*field);
// nullptr when the setting has no range.
const RangeSetting *find_range_setting(std::string_view key);
const RangeSetting *find_range_setting(int Settings::*field);

}  // namespace dikto::settings
