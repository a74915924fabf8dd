#include "core/settings/settings_service.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/log/log.h"
#include "core/settings/setting_choices.h"
#include "core/settings/settings_file.h"

namespace dikto {

using settings::Settings;

namespace {

std::filesystem::path chosen_path(const QString &path) {
    return path.isEmpty() ? settings::default_config_path()
                          : std::filesystem::path(path.toStdString());
}

}  // namespace

SettingsService::SettingsService(const QString &path, QObject *parent)
    : QObject(parent), path_(chosen_path(path)), settings_(settings::load_settings(path_)) {}

QString SettingsService::text(Text field) const {
    std::lock_guard lock(mutex_);
    return QString::fromStdString(settings_.*field);
}

template <typename Value>
bool SettingsService::store(Value Settings::*field, const Value &value) {
    {
        std::lock_guard lock(mutex_);
        if (settings_.*field == value) {
            return false;
        }
        settings_.*field = value;
    }
    save();
    return true;
}

bool SettingsService::store_text(Text field, const QString &value) {
    return store(field, value.toStdString());
}

bool SettingsService::store_choice(Text field, const QString &value) {
    const settings::ChoiceSetting *setting = settings::find_choice_setting(field);
    const std::string choice = value.toStdString();
    return setting != nullptr && setting->takes_when_set(choice) && store(field, choice);
}

QVariantList SettingsService::choices(const QString &key) const {
    const settings::ChoiceSetting *setting = settings::find_choice_setting(key.toStdString());
    if (setting == nullptr) {
        log::logger("dikto.settings").warning(QStringLiteral("no choices for setting %1").arg(key));
        return {};
    }
    QVariantList choices;
    for (const settings::Choice &choice : setting->choices) {
        const QString text =
            choice.label == nullptr
                ? QString()
                : QCoreApplication::translate(settings::CHOICE_LABEL_CONTEXT, choice.label);
        // The source text and its context let the window translate the label again after a
        // change of the interface language.
        choices.append(QVariantMap{
            {QStringLiteral("value"), QString::fromUtf8(choice.value.data(), choice.value.size())},
            {QStringLiteral("text"), text},
            {QStringLiteral("source"),
             QString::fromUtf8(choice.label == nullptr ? "" : choice.label)},
            {QStringLiteral("context"), QString::fromLatin1(settings::CHOICE_LABEL_CONTEXT)},
        });
    }
    return choices;
}

QVariantMap SettingsService::range(const QString &key) const {
    const settings::RangeSetting *setting = settings::find_range_setting(key.toStdString());
    if (setting == nullptr) {
        log::logger("dikto.settings").warning(QStringLiteral("no range for setting %1").arg(key));
        return {};
    }
    return {{QStringLiteral("from"), setting->min}, {QStringLiteral("to"), setting->max}};
}

bool SettingsService::save() {
    Settings snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot = settings_;
    }
    try {
        settings::save_settings(snapshot, path_);
        return true;
    } catch (const std::exception &error) {
        log::logger("dikto.settings")
            .warning(QStringLiteral("settings not saved to %1: %2")
                         .arg(path(), QString::fromLocal8Bit(error.what())));
    }
    emit saveFailed(
        QCoreApplication::translate("SettingsService", "Your settings could not be saved."),
        QCoreApplication::translate("SettingsService",
                                    "Check that %1 is writable and that the disk is not full.")
            .arg(QString::fromStdString(path_.parent_path().string())));
    return false;
}

void SettingsService::setLanguage(const QString &language) {
    if (store_choice(&Settings::language, language)) {
        emit languageChanged(this->language());
    }
}

void SettingsService::setTheme(const QString &theme) {
    if (store_choice(&Settings::theme, theme)) {
        emit themeChanged(this->theme());
    }
}

void SettingsService::setAudioDevice(const QString &device) {
    if (!device.isEmpty() && store_text(&Settings::audio_device, device)) {
        emit audioDeviceChanged(audioDevice());
    }
}

void SettingsService::setModelId(const QString &id) {
    if (store_text(&Settings::model_id, id)) {
        emit modelIdChanged(modelId());
    }
}

void SettingsService::setLanguageHint(const QString &hint) {
    if (store_text(&Settings::language_hint, hint)) {
        emit languageHintChanged(languageHint());
    }
}

void SettingsService::setAutoCopy(bool enabled) {
    if (store(&Settings::auto_copy, enabled)) {
        emit autoCopyChanged(enabled);
    }
}

void SettingsService::setAutoPaste(bool enabled) {
    if (store(&Settings::auto_paste, enabled)) {
        emit autoPasteChanged(enabled);
    }
}

void SettingsService::setPasteKey(const QString &key) {
    if (store_choice(&Settings::paste_key, key)) {
        emit pasteKeyChanged(pasteKey());
    }
}

void SettingsService::setSoundCues(bool enabled) {
    if (store(&Settings::sound_cues, enabled)) {
        emit soundCuesChanged(enabled);
    }
}

void SettingsService::setNotificationsEnabled(bool enabled) {
    if (store(&Settings::notifications_enabled, enabled)) {
        emit notificationsEnabledChanged(enabled);
    }
}

void SettingsService::setOnboardingDone(bool done) {
    if (store(&Settings::onboarding_done, done)) {
        emit onboardingDoneChanged(done);
    }
}

void SettingsService::setWelcomeSeen(bool seen) {
    if (store(&Settings::welcome_seen, seen)) {
        emit welcomeSeenChanged(seen);
    }
}

void SettingsService::setVadEnabled(bool enabled) {
    if (store(&Settings::vad_enabled, enabled)) {
        emit vadEnabledChanged(enabled);
    }
}

void SettingsService::setDecodeWhileSpeaking(bool enabled) {
    if (store(&Settings::decode_while_speaking, enabled)) {
        emit decodeWhileSpeakingChanged(enabled);
    }
}

void SettingsService::setEvdevEnabled(bool enabled) {
    if (store(&Settings::evdev_enabled, enabled)) {
        emit evdevEnabledChanged(enabled);
    }
}

void SettingsService::setHotkeysEnabled(bool enabled) {
    if (store(&Settings::hotkeys_enabled, enabled)) {
        emit hotkeysEnabledChanged(enabled);
    }
}

void SettingsService::setHotkeyToggle(const QString &combo) {
    if (store_text(&Settings::hotkey_toggle, combo)) {
        emit hotkeyToggleChanged(hotkeyToggle());
    }
}

void SettingsService::setHotkeyPtt(const QString &combo) {
    if (store_text(&Settings::hotkey_ptt, combo)) {
        emit hotkeyPttChanged(hotkeyPtt());
    }
}

void SettingsService::setEvdevModifier(const QString &modifier) {
    if (store_choice(&Settings::evdev_modifier, modifier)) {
        emit evdevModifierChanged(evdevModifier());
    }
}

void SettingsService::setMacosDoubleTapEnabled(bool enabled) {
    if (store(&Settings::macos_double_tap_enabled, enabled)) {
        emit macosDoubleTapEnabledChanged(enabled);
    }
}

void SettingsService::setMacosFallbackHotkey(const QString &combo) {
    if (store_text(&Settings::macos_fallback_hotkey, combo)) {
        emit macosFallbackHotkeyChanged(macosFallbackHotkey());
    }
}

void SettingsService::setOutputMode(const QString &mode) {
    if (store_choice(&Settings::output_mode, mode)) {
        emit outputModeChanged(outputMode());
    }
}

void SettingsService::setEngine(const QString &engine) {
    if (store_choice(&Settings::engine, engine)) {
        emit engineChanged(this->engine());
    }
}

void SettingsService::setUsageTrackingEnabled(bool enabled) {
    if (store(&Settings::usage_tracking_enabled, enabled)) {
        emit usageTrackingChanged(enabled);
    }
}

void SettingsService::setDisplayCurrency(const QString &currency) {
    if (store_choice(&Settings::display_currency, currency)) {
        emit displayCurrencyChanged(displayCurrency());
    }
}

void SettingsService::setProofreadCloudProvider(const QString &provider) {
    if (store_choice(&Settings::proofread_cloud_provider, provider)) {
        emit proofreadProviderChanged(proofreadCloudProvider());
    }
}

void SettingsService::setProofreadModel(const QString &model) {
    if (store_text(&Settings::proofread_model, model.trimmed())) {
        emit proofreadModelChanged(proofreadModel());
    }
}

void SettingsService::setProofreadLocalModel(const QString &model) {
    if (store_text(&Settings::proofread_local_model, model.trimmed())) {
        emit proofreadLocalModelChanged(proofreadLocalModel());
    }
}

void SettingsService::setProofreadCustomPrompt(const QString &prompt) {
    if (store_text(&Settings::proofread_custom_prompt, prompt)) {
        emit proofreadCustomPromptChanged(proofreadCustomPrompt());
    }
}

void SettingsService::setAutoProofreadLevel(const QString &level) {
    if (store_choice(&Settings::proofread_auto_level, level)) {
        emit proofreadAutoLevelChanged(autoProofreadLevel());
    }
}

void SettingsService::setAutoProofreadMode(const QString &mode) {
    const bool was_enabled = autoProofreadEnabled();
    if (!store_choice(&Settings::auto_proofread_mode, mode)) {
        return;
    }
    emit autoProofreadModeChanged(autoProofreadMode());
    const bool enabled = autoProofreadEnabled();
    if (enabled != was_enabled) {
        emit autoProofreadEnabledChanged(enabled);
    }
}

void SettingsService::setAutoProofreadEnabled(bool enabled) {
    setAutoProofreadMode(enabled ? QStringLiteral("local") : QStringLiteral("off"));
}

void SettingsService::setRecordingSaveMode(const QString &mode) {
    if (store_choice(&Settings::recording_save_mode, mode)) {
        emit recordingSaveModeChanged(recordingSaveMode());
    }
}

void SettingsService::setRecordingFormat(const QString &format) {
    if (store_choice(&Settings::recording_format, format)) {
        emit recordingFormatChanged(recordingFormat());
    }
}

void SettingsService::setModelUnloadAfter(const QString &minutes) {
    if (store_choice(&Settings::model_unload_after, minutes)) {
        emit modelUnloadAfterChanged(modelUnloadAfter());
    }
}

void SettingsService::setRecordingSaveDir(const QString &dir) {
    if (store_text(&Settings::recording_save_dir, dir)) {
        emit recordingSaveDirChanged(recordingSaveDir());
    }
}

void SettingsService::setHistoryEnabled(bool enabled) {
    if (store(&Settings::history_enabled, enabled)) {
        emit historyEnabledChanged(enabled);
    }
}

void SettingsService::setHistoryRetentionDays(int days) {
    const int stored = std::max(days, 1);
    if (store(&Settings::history_retention_days, stored)) {
        emit historyRetentionChanged(stored);
    }
}

void SettingsService::setRecentSegmentsEnabled(bool enabled) {
    if (store(&Settings::recent_segments_enabled, enabled)) {
        emit recentSegmentsEnabledChanged(enabled);
    }
}

void SettingsService::setRecentSegmentsLimit(int limit) {
    const int stored =
        settings::find_range_setting(&Settings::recent_segments_limit)->clamped(limit);
    if (store(&Settings::recent_segments_limit, stored)) {
        emit recentSegmentsLimitChanged(stored);
    }
}

void SettingsService::setActiveLanguage(const QString &language) {
    if (store_choice(&Settings::active_language, language)) {
        emit activeLanguageChanged(activeLanguage());
    }
}

void SettingsService::setSttDevice(const QString &device) {
    if (store_choice(&Settings::stt_device, device)) {
        emit sttDeviceChanged(sttDevice());
    }
}

void SettingsService::setSilenceAutostopSeconds(double seconds) {
    // Infinity or NaN could not be written to the file as a number.
    if (!std::isfinite(seconds)) {
        return;
    }
    const double stored = std::max(seconds, 0.0);
    if (store(&Settings::silence_autostop_seconds, stored)) {
        emit silenceAutostopChanged(stored);
    }
}

void SettingsService::setTranscriptionMode(const QString &mode) {
    if (store_choice(&Settings::transcription_mode, mode)) {
        emit transcriptionModeChanged(transcriptionMode());
    }
}

QString SettingsService::language_model_for(const QString &code) const {
    std::lock_guard lock(mutex_);
    const auto found = settings_.language_models.find(code.toStdString());
    return found == settings_.language_models.end() ? QString()
                                                    : QString::fromStdString(found->second);
}

void SettingsService::set_language_model(const QString &code, const QString &model_id) {
    {
        std::lock_guard lock(mutex_);
        auto &models = settings_.language_models;
        const std::string key = code.toStdString();
        const auto found = models.find(key);
        if (model_id.isEmpty()) {
            if (found == models.end()) {
                return;
            }
            models.erase(found);
        } else {
            const std::string id = model_id.toStdString();
            if (found != models.end() && found->second == id) {
                return;
            }
            models[key] = id;
        }
    }
    save();
    emit languageModelsChanged();
}

}  // namespace dikto
