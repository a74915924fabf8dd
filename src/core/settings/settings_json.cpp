#include "core/settings/settings_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "core/settings/setting_choices.h"

namespace dikto::settings {
namespace {

using Json = nlohmann::json;
using LanguageModels = std::map<std::string, std::string>;
using Member = std::variant<std::string Settings::*, bool Settings::*, int Settings::*,
                            double Settings::*, LanguageModels Settings::*>;

struct Field {
    const char *key;
    Member member;
};

const Field FIELDS[] = {
    {"schema_version", &Settings::schema_version},
    {"language", &Settings::language},
    {"theme", &Settings::theme},
    {"audio_device", &Settings::audio_device},
    {"vad_enabled", &Settings::vad_enabled},
    {"silence_autostop_seconds", &Settings::silence_autostop_seconds},
    {"transcription_mode", &Settings::transcription_mode},
    {"decode_while_speaking", &Settings::decode_while_speaking},
    {"model_id", &Settings::model_id},
    {"models_dir", &Settings::models_dir},
    {"language_hint", &Settings::language_hint},
    {"stt_threads", &Settings::stt_threads},
    {"stt_device", &Settings::stt_device},
    {"auto_copy", &Settings::auto_copy},
    {"auto_paste", &Settings::auto_paste},
    {"paste_key", &Settings::paste_key},
    {"sound_cues", &Settings::sound_cues},
    {"notifications_enabled", &Settings::notifications_enabled},
    {"onboarding_done", &Settings::onboarding_done},
    {"welcome_seen", &Settings::welcome_seen},
    {"hotkeys_enabled", &Settings::hotkeys_enabled},
    {"hotkey_toggle", &Settings::hotkey_toggle},
    {"hotkey_ptt", &Settings::hotkey_ptt},
    {"evdev_enabled", &Settings::evdev_enabled},
    {"evdev_modifier", &Settings::evdev_modifier},
    {"macos_double_tap_enabled", &Settings::macos_double_tap_enabled},
    {"macos_fallback_hotkey", &Settings::macos_fallback_hotkey},
    {"output_mode", &Settings::output_mode},
    {"engine", &Settings::engine},
    {"usage_tracking_enabled", &Settings::usage_tracking_enabled},
    {"display_currency", &Settings::display_currency},
    {"proofread_cloud_provider", &Settings::proofread_cloud_provider},
    {"proofread_model", &Settings::proofread_model},
    {"proofread_local_model", &Settings::proofread_local_model},
    {"auto_proofread_mode", &Settings::auto_proofread_mode},
    {"proofread_auto_level", &Settings::proofread_auto_level},
    {"proofread_custom_prompt", &Settings::proofread_custom_prompt},
    {"history_enabled", &Settings::history_enabled},
    {"history_retention_days", &Settings::history_retention_days},
    {"recent_segments_enabled", &Settings::recent_segments_enabled},
    {"recent_segments_limit", &Settings::recent_segments_limit},
    {"language_models", &Settings::language_models},
    {"active_language", &Settings::active_language},
    {"recording_save_mode", &Settings::recording_save_mode},
    {"recording_format", &Settings::recording_format},
    {"recording_save_dir", &Settings::recording_save_dir},
    {"model_unload_after", &Settings::model_unload_after},
};
static_assert(std::size(FIELDS) == 47, "every field of Settings is read and written");

// A JSON integer, saturated into int: beyond that range every integer setting means the same
// as its extreme (thread count, retention days, list length), and the clamps still apply.
int saturated_int(const Json &value) {
    if (value.is_number_unsigned()) {
        const auto unsigned_value = value.get<std::uint64_t>();
        return unsigned_value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? std::numeric_limits<int>::max()
                   : static_cast<int>(unsigned_value);
    }
    const auto signed_value = value.get<std::int64_t>();
    return static_cast<int>(std::clamp<std::int64_t>(signed_value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

bool is_string_map(const Json &value) {
    return value.is_object() && std::all_of(value.begin(), value.end(),
                                            [](const Json &member) { return member.is_string(); });
}

// Takes the member into the field when its JSON type is exactly the field's; otherwise the
// field keeps its default.
void accept(Settings &settings, const Member &member, const Json &value) {
    std::visit(
        [&](auto pointer) {
            using Value = std::remove_reference_t<decltype(settings.*pointer)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                if (value.is_string()) {
                    settings.*pointer = value.get_ref<const std::string &>();
                }
            } else if constexpr (std::is_same_v<Value, bool>) {
                if (value.is_boolean()) {
                    settings.*pointer = value.get<bool>();
                }
            } else if constexpr (std::is_same_v<Value, int>) {
                if (value.is_number_integer()) {
                    settings.*pointer = saturated_int(value);
                }
            } else if constexpr (std::is_same_v<Value, double>) {
                // A non-finite number could not be written back as JSON.
                if (value.is_number() && std::isfinite(value.get<double>())) {
                    settings.*pointer = value.get<double>();
                }
            } else {
                if (is_string_map(value)) {
                    settings.*pointer = value.get<LanguageModels>();
                }
            }
        },
        member);
}

// A value outside its setting's list falls back to the default, where the table says so; a
// number outside its range is clamped.
void enforce_allowed_values(Settings &settings) {
    const Settings defaults;
    for (const ChoiceSetting &setting : choice_settings()) {
        if (!setting.keeps_when_loaded(settings.*setting.field)) {
            settings.*setting.field = defaults.*setting.field;
        }
    }
    for (const RangeSetting &setting : range_settings()) {
        settings.*setting.field = setting.clamped(settings.*setting.field);
    }
}

// Files from before the three-way mode knew only an on/off switch, or only a level.
void migrate_auto_proofread_mode(const Json &object, Settings &settings) {
    if (object.contains("auto_proofread_mode")) {
        return;
    }
    const auto enabled = object.find("auto_proofread_enabled");
    if (enabled != object.end() && enabled->is_boolean()) {
        settings.auto_proofread_mode = enabled->get<bool>() ? "local" : "off";
        return;
    }
    const auto level = object.find("proofread_auto_level");
    if (level != object.end() && level->is_string() &&
        find_choice_setting(&Settings::proofread_auto_level)
            ->lists(level->get_ref<const std::string &>())) {
        settings.auto_proofread_mode = "local";
    }
}

// Files from before the dictation language had its own setting dictated in the UI language.
void migrate_active_language(const Json &object, Settings &settings) {
    if (object.contains("active_language")) {
        return;
    }
    if (settings.language == "sv" || settings.language == "en") {
        settings.active_language = settings.language;
    }
}

// Layout 1 turned the silence auto-stop on at 2 seconds by default; that default is now off.
void migrate_silence_autostop(const Json &object, Settings &settings) {
    const auto version = object.find("schema_version");
    if (version != object.end() && !version->is_number_integer()) {
        return;
    }
    const bool before_layout_2 = version == object.end() || saturated_int(*version) < 2;
    if (!before_layout_2) {
        return;
    }
    const auto seconds = object.find("silence_autostop_seconds");
    const bool old_default = seconds == object.end() || seconds->is_null() ||
                             (seconds->is_number() && seconds->get<double>() == 2.0);
    if (old_default) {
        settings.silence_autostop_seconds = 0.0;
    }
}

}  // namespace

std::optional<Settings> settings_from_json(std::string_view text) {
    // nlohmann takes a NUL byte for the end of the input and would ignore whatever follows it;
    // JSON text never holds a raw NUL.
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const Json object = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!object.is_object()) {
        return std::nullopt;
    }

    Settings settings;
    for (const Field &field : FIELDS) {
        const auto member = object.find(field.key);
        if (member != object.end() && !member->is_null()) {
            accept(settings, field.member, *member);
        }
    }
    enforce_allowed_values(settings);
    migrate_auto_proofread_mode(object, settings);
    migrate_active_language(object, settings);
    migrate_silence_autostop(object, settings);
    settings.schema_version = SCHEMA_VERSION;
    return settings;
}

std::string settings_to_json(const Settings &settings) {
    // nlohmann's default object keeps its members sorted by key, at every level.
    Json object = Json::object();
    for (const Field &field : FIELDS) {
        std::visit(
            [&](auto pointer) {
                using Value = std::remove_reference_t<decltype(settings.*pointer)>;
                if constexpr (std::is_same_v<Value, LanguageModels>) {
                    object[field.key] = Json(settings.*pointer);
                } else {
                    object[field.key] = settings.*pointer;
                }
            },
            field.member);
    }
    // Doubles come out in their shortest round-trip form, whole ones with ".0".
    return object.dump(2, ' ', true, Json::error_handler_t::replace) + '\n';
}

}  // namespace dikto::settings
