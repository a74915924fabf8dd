// SPDX-License-Identifier: MIT
#include "core/settings/setting_choices.h"

#include <algorithm>

// lupdate collects the labels by this marker, whose context is CHOICE_LABEL_CONTEXT written out.
// The file is also built without Qt, for the loader's fuzzer, so the marker is defined here as
// Qt defines it.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace dikto::settings {
namespace {

// Names of languages in their own language, of services, keys and currencies are not marked:
// they read the same in every language.

constexpr Choice UI_LANGUAGES[] = {
    {"system", QT_TRANSLATE_NOOP("SettingChoices", "Same as the system")},
    {"en", "English"},
    {"sv", "Svenska"},
};

constexpr Choice THEMES[] = {
    {"system", QT_TRANSLATE_NOOP("SettingChoices", "Same as the system")},
    {"light", QT_TRANSLATE_NOOP("SettingChoices", "Light")},
    {"dark", QT_TRANSLATE_NOOP("SettingChoices", "Dark")},
};

// The window shows a switch for these.
constexpr Choice TRANSCRIPTION_MODES[] = {
    {"streaming", nullptr},
    {"batch", nullptr},
};

constexpr Choice STT_DEVICES[] = {
    {"auto", QT_TRANSLATE_NOOP("SettingChoices", "Automatic")},
    {"cpu", QT_TRANSLATE_NOOP("SettingChoices", "Processor (CPU)")},
    {"cuda", QT_TRANSLATE_NOOP("SettingChoices", "NVIDIA graphics card (CUDA)")},
};

constexpr Choice EVDEV_MODIFIERS[] = {
    {"ctrl", "Ctrl"},
    {"alt", "Alt"},
    {"shift", "Shift"},
};

// Some languages name the Shift key their own way.
constexpr Choice PASTE_KEYS[] = {
    {"auto", QT_TRANSLATE_NOOP("SettingChoices", "Automatic")},
    {"ctrl+v", QT_TRANSLATE_NOOP("SettingChoices", "Ctrl+V")},
    {"ctrl+shift+v", QT_TRANSLATE_NOOP("SettingChoices", "Ctrl+Shift+V")},
    {"shift+insert", QT_TRANSLATE_NOOP("SettingChoices", "Shift+Insert")},
};

constexpr Choice OUTPUT_MODES[] = {
    {"type", QT_TRANSLATE_NOOP("SettingChoices", "Type it into the active window")},
    {"clipboard", QT_TRANSLATE_NOOP("SettingChoices", "Copy it to the clipboard")},
    {"both", QT_TRANSLATE_NOOP("SettingChoices", "Type it and copy it")},
    {"in_app", QT_TRANSLATE_NOOP("SettingChoices", "Put it in Dikto's editor")},
};

// Every engine but the local one is a cloud service; the window tells which can transcribe.
constexpr Choice ENGINES[] = {
    {"local", QT_TRANSLATE_NOOP("SettingChoices", "On this computer")},
    {"groq", "Groq"},
    {"openai", "OpenAI"},
    {"openrouter", "OpenRouter"},
    {"deepgram", "Deepgram"},
    {"elevenlabs", "ElevenLabs"},
    {"mistral", "Mistral"},
    {"xai", "xAI"},
    {"gemini", "Google Gemini"},
};

constexpr Choice DISPLAY_CURRENCIES[] = {
    {"USD", "USD"},
    {"SEK", "SEK"},
    {"EUR", "EUR"},
};

constexpr Choice PROOFREAD_CLOUD_PROVIDERS[] = {
    {"openrouter", "OpenRouter"},
    {"openai", "OpenAI"},
    {"anthropic", "Anthropic"},
};

constexpr Choice AUTO_PROOFREAD_MODES[] = {
    {"off", QT_TRANSLATE_NOOP("SettingChoices", "Off")},
    {"local", QT_TRANSLATE_NOOP("SettingChoices", "With a local model (Ollama)")},
    {"cloud", QT_TRANSLATE_NOOP("SettingChoices", "With a cloud service")},
};

constexpr Choice PROOFREAD_LEVELS[] = {
    {"light", QT_TRANSLATE_NOOP("SettingChoices", "Only mistakes")},
    {"standard", QT_TRANSLATE_NOOP("SettingChoices", "Mistakes and style")},
    {"rewrite", QT_TRANSLATE_NOOP("SettingChoices", "Rewrite freely")},
};

constexpr Choice ACTIVE_LANGUAGES[] = {
    {"sv", QT_TRANSLATE_NOOP("SettingChoices", "Swedish")},
    {"en", QT_TRANSLATE_NOOP("SettingChoices", "English")},
    {"ml", QT_TRANSLATE_NOOP("SettingChoices", "Multilingual")},
};

constexpr Choice RECORDING_SAVE_MODES[] = {
    {"ask", QT_TRANSLATE_NOOP("SettingChoices", "Ask where to save")},
    {"folder", QT_TRANSLATE_NOOP("SettingChoices", "Save in a folder")},
};

constexpr Choice RECORDING_FORMATS[] = {
    {"ogg", QT_TRANSLATE_NOOP("SettingChoices", "OGG/Opus (small)")},
    {"wav", QT_TRANSLATE_NOOP("SettingChoices", "WAV (uncompressed)")},
};

constexpr Choice MODEL_UNLOAD_AFTER[] = {
    {"never", QT_TRANSLATE_NOOP("SettingChoices", "Never")},
    {"5", QT_TRANSLATE_NOOP("SettingChoices", "After 5 minutes")},
    {"15", QT_TRANSLATE_NOOP("SettingChoices", "After 15 minutes")},
    {"60", QT_TRANSLATE_NOOP("SettingChoices", "After an hour")},
};

constexpr ChoiceSetting CHOICE_SETTINGS[] = {
    {"language", &Settings::language, Enforcement::loaded_and_set, UI_LANGUAGES},
    {"theme", &Settings::theme, Enforcement::loaded_and_set, THEMES},
    {"transcription_mode", &Settings::transcription_mode, Enforcement::loaded_and_set,
     TRANSCRIPTION_MODES},
    {"stt_device", &Settings::stt_device, Enforcement::loaded_and_set, STT_DEVICES},
    {"evdev_modifier", &Settings::evdev_modifier, Enforcement::set_only, EVDEV_MODIFIERS},
    {"output_mode", &Settings::output_mode, Enforcement::loaded_and_set, OUTPUT_MODES},
    {"paste_key", &Settings::paste_key, Enforcement::loaded_and_set, PASTE_KEYS},
    {"engine", &Settings::engine, Enforcement::offered_only, ENGINES},
    {"display_currency", &Settings::display_currency, Enforcement::loaded_and_set,
     DISPLAY_CURRENCIES},
    {"proofread_cloud_provider", &Settings::proofread_cloud_provider, Enforcement::offered_only,
     PROOFREAD_CLOUD_PROVIDERS},
    {"auto_proofread_mode", &Settings::auto_proofread_mode, Enforcement::loaded_and_set,
     AUTO_PROOFREAD_MODES},
    {"proofread_auto_level", &Settings::proofread_auto_level, Enforcement::loaded_and_set,
     PROOFREAD_LEVELS},
    {"active_language", &Settings::active_language, Enforcement::loaded_and_set, ACTIVE_LANGUAGES},
    {"recording_save_mode", &Settings::recording_save_mode, Enforcement::loaded_and_set,
     RECORDING_SAVE_MODES},
    {"recording_format", &Settings::recording_format, Enforcement::loaded_and_set,
     RECORDING_FORMATS},
    {"model_unload_after", &Settings::model_unload_after, Enforcement::loaded_and_set,
     MODEL_UNLOAD_AFTER},
};

constexpr RangeSetting RANGE_SETTINGS[] = {
    {"recent_segments_limit", &Settings::recent_segments_limit, 1, 50},
};

template <typename Entry, typename Key>
const Entry *find_entry(std::span<const Entry> entries, Key Entry::*member, Key key) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry &entry) { return entry.*member == key; });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

bool ChoiceSetting::lists(std::string_view value) const {
    return std::any_of(choices.begin(), choices.end(),
                       [&](const Choice &choice) { return choice.value == value; });
}

bool ChoiceSetting::keeps_when_loaded(std::string_view value) const {
    return enforcement != Enforcement::loaded_and_set || lists(value);
}

bool ChoiceSetting::takes_when_set(std::string_view value) const {
    return enforcement == Enforcement::offered_only || lists(value);
}

int RangeSetting::clamped(int value) const {
    return std::clamp(value, min, max);
}

std::span<const ChoiceSetting> choice_settings() {
    return CHOICE_SETTINGS;
}

std::span<const RangeSetting> range_settings() {
    return RANGE_SETTINGS;
}

const ChoiceSetting *find_choice_setting(std::string_view key) {
    return find_entry(choice_settings(), &ChoiceSetting::key, key);
}

const ChoiceSetting *find_choice_setting(std::string Settings::*field) {
    return find_entry(choice_settings(), &ChoiceSetting::field, field);
}

const RangeSetting *find_range_setting(std::string_view key) {
    return find_entry(range_settings(), &RangeSetting::key, key);
}

const RangeSetting *find_range_setting(int Settings::*field) {
    return find_entry(range_settings(), &RangeSetting::field, field);
}

}  // namespace dikto::settings
