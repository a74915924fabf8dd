#pragma once

#include <map>
#include <string>

// Everything dikto remembers between runs except API keys and the opt-in databases. A
// default-constructed record holds the defaults; the JSON key of each field is its name.
namespace dikto::settings {

inline constexpr int SCHEMA_VERSION = 8;

// Strings are UTF-8 and may hold any character the JSON file can, NUL included.
struct Settings {
    int schema_version = SCHEMA_VERSION;
    std::string language = "system";
    std::string theme = "system";
    std::string audio_device = "default";
    bool vad_enabled = true;
    double silence_autostop_seconds = 0.0;
    std::string transcription_mode = "streaming";
    // Local engines decode during the recording's pauses.
    bool decode_while_speaking = true;
    std::string model_id;
    std::string models_dir;
    std::string language_hint = "auto";
    int stt_threads = 0;
    std::string stt_device = "auto";
    bool auto_copy = true;
    bool auto_paste = false;
    // The keys that paste into the target window: "auto" picks by the window (terminals take
    // Ctrl+Shift+V), or "ctrl+v", "ctrl+shift+v", "shift+insert".
    std::string paste_key = "auto";
    bool sound_cues = true;
    bool notifications_enabled = true;
    bool onboarding_done = false;
    bool welcome_seen = false;
    bool hotkeys_enabled = true;
    std::string hotkey_toggle = "ctrl+alt+d";
    std::string hotkey_ptt = "ctrl+shift+space";
    bool evdev_enabled = false;
    std::string evdev_modifier = "ctrl";
    bool macos_double_tap_enabled = true;
    std::string macos_fallback_hotkey = "cmd+shift+d";
    std::string output_mode = "type";
    std::string engine = "local";
    bool usage_tracking_enabled = false;
    std::string display_currency = "USD";
    std::string proofread_cloud_provider = "openrouter";
    std::string proofread_model;
    std::string proofread_local_model;
    std::string auto_proofread_mode = "off";
    std::string proofread_auto_level = "standard";
    std::string proofread_custom_prompt;
    bool history_enabled = false;
    int history_retention_days = 30;
    bool recent_segments_enabled = true;
    int recent_segments_limit = 5;
    std::map<std::string, std::string> language_models;
    std::string active_language = "sv";
    std::string recording_save_mode = "ask";
    std::string recording_format = "ogg";
    std::string recording_save_dir;
    // Minutes without dictation after which the speech model leaves memory, or "never".
    std::string model_unload_after = "15";

    bool operator==(const Settings &) const = default;
};

}  // namespace dikto::settings
