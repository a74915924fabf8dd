#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <filesystem>
#include <mutex>

#include "core/settings/settings.h"

namespace dikto {

// The one live owner of the settings record. The window reads and writes one property per
// user-visible setting; other services use the ..._value() accessors. Every accepted change is
// saved to the file before its change signal fires, so listeners find the file already written.
//
// Writes happen on the GUI thread only; every read is safe from any thread against a concurrent
// write and sees either the old or the new value of a field.
class SettingsService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(QString audioDevice READ audioDevice WRITE setAudioDevice NOTIFY audioDeviceChanged)
    Q_PROPERTY(QString modelId READ modelId WRITE setModelId NOTIFY modelIdChanged)
    Q_PROPERTY(
        QString languageHint READ languageHint WRITE setLanguageHint NOTIFY languageHintChanged)
    Q_PROPERTY(bool autoCopy READ autoCopy WRITE setAutoCopy NOTIFY autoCopyChanged)
    Q_PROPERTY(bool autoPaste READ autoPaste WRITE setAutoPaste NOTIFY autoPasteChanged)
    Q_PROPERTY(QString pasteKey READ pasteKey WRITE setPasteKey NOTIFY pasteKeyChanged)
    Q_PROPERTY(bool soundCues READ soundCues WRITE setSoundCues NOTIFY soundCuesChanged)
    Q_PROPERTY(bool notificationsEnabled READ notificationsEnabled WRITE setNotificationsEnabled
                   NOTIFY notificationsEnabledChanged)
    Q_PROPERTY(bool onboardingDone READ onboardingDone WRITE setOnboardingDone NOTIFY
                   onboardingDoneChanged)
    Q_PROPERTY(bool welcomeSeen READ welcomeSeen WRITE setWelcomeSeen NOTIFY welcomeSeenChanged)
    Q_PROPERTY(bool vadEnabled READ vadEnabled WRITE setVadEnabled NOTIFY vadEnabledChanged)
    Q_PROPERTY(bool decodeWhileSpeaking READ decodeWhileSpeaking WRITE setDecodeWhileSpeaking NOTIFY
                   decodeWhileSpeakingChanged)
    Q_PROPERTY(bool evdevEnabled READ evdevEnabled WRITE setEvdevEnabled NOTIFY evdevEnabledChanged)
    Q_PROPERTY(bool hotkeysEnabled READ hotkeysEnabled WRITE setHotkeysEnabled NOTIFY
                   hotkeysEnabledChanged)
    Q_PROPERTY(
        QString hotkeyToggle READ hotkeyToggle WRITE setHotkeyToggle NOTIFY hotkeyToggleChanged)
    Q_PROPERTY(QString hotkeyPtt READ hotkeyPtt WRITE setHotkeyPtt NOTIFY hotkeyPttChanged)
    Q_PROPERTY(
        QString evdevModifier READ evdevModifier WRITE setEvdevModifier NOTIFY evdevModifierChanged)
    Q_PROPERTY(bool macosDoubleTapEnabled READ macosDoubleTapEnabled WRITE setMacosDoubleTapEnabled
                   NOTIFY macosDoubleTapEnabledChanged)
    Q_PROPERTY(QString macosFallbackHotkey READ macosFallbackHotkey WRITE setMacosFallbackHotkey
                   NOTIFY macosFallbackHotkeyChanged)
    Q_PROPERTY(QString outputMode READ outputMode WRITE setOutputMode NOTIFY outputModeChanged)
    Q_PROPERTY(QString engine READ engine WRITE setEngine NOTIFY engineChanged)
    Q_PROPERTY(bool usageTrackingEnabled READ usageTrackingEnabled WRITE setUsageTrackingEnabled
                   NOTIFY usageTrackingChanged)
    Q_PROPERTY(QString displayCurrency READ displayCurrency WRITE setDisplayCurrency NOTIFY
                   displayCurrencyChanged)
    Q_PROPERTY(QString proofreadCloudProvider READ proofreadCloudProvider WRITE
                   setProofreadCloudProvider NOTIFY proofreadProviderChanged)
    Q_PROPERTY(QString proofreadModel READ proofreadModel WRITE setProofreadModel NOTIFY
                   proofreadModelChanged)
    Q_PROPERTY(QString proofreadLocalModel READ proofreadLocalModel WRITE setProofreadLocalModel
                   NOTIFY proofreadLocalModelChanged)
    Q_PROPERTY(QString proofreadCustomPrompt READ proofreadCustomPrompt WRITE
                   setProofreadCustomPrompt NOTIFY proofreadCustomPromptChanged)
    Q_PROPERTY(QString autoProofreadLevel READ autoProofreadLevel WRITE setAutoProofreadLevel NOTIFY
                   proofreadAutoLevelChanged)
    Q_PROPERTY(QString autoProofreadMode READ autoProofreadMode WRITE setAutoProofreadMode NOTIFY
                   autoProofreadModeChanged)
    Q_PROPERTY(bool autoProofreadEnabled READ autoProofreadEnabled WRITE setAutoProofreadEnabled
                   NOTIFY autoProofreadEnabledChanged)
    Q_PROPERTY(QString recordingSaveMode READ recordingSaveMode WRITE setRecordingSaveMode NOTIFY
                   recordingSaveModeChanged)
    Q_PROPERTY(QString recordingFormat READ recordingFormat WRITE setRecordingFormat NOTIFY
                   recordingFormatChanged)
    Q_PROPERTY(QString modelUnloadAfter READ modelUnloadAfter WRITE setModelUnloadAfter NOTIFY
                   modelUnloadAfterChanged)
    Q_PROPERTY(QString recordingSaveDir READ recordingSaveDir WRITE setRecordingSaveDir NOTIFY
                   recordingSaveDirChanged)
    Q_PROPERTY(bool historyEnabled READ historyEnabled WRITE setHistoryEnabled NOTIFY
                   historyEnabledChanged)
    Q_PROPERTY(int historyRetentionDays READ historyRetentionDays WRITE setHistoryRetentionDays
                   NOTIFY historyRetentionChanged)
    Q_PROPERTY(bool recentSegmentsEnabled READ recentSegmentsEnabled WRITE setRecentSegmentsEnabled
                   NOTIFY recentSegmentsEnabledChanged)
    Q_PROPERTY(int recentSegmentsLimit READ recentSegmentsLimit WRITE setRecentSegmentsLimit NOTIFY
                   recentSegmentsLimitChanged)
    Q_PROPERTY(QString activeLanguage READ activeLanguage WRITE setActiveLanguage NOTIFY
                   activeLanguageChanged)
    Q_PROPERTY(QString sttDevice READ sttDevice WRITE setSttDevice NOTIFY sttDeviceChanged)
    Q_PROPERTY(double silenceAutostopSeconds READ silenceAutostopSeconds WRITE
                   setSilenceAutostopSeconds NOTIFY silenceAutostopChanged)
    Q_PROPERTY(QString transcriptionMode READ transcriptionMode WRITE setTranscriptionMode NOTIFY
                   transcriptionModeChanged)

public:
    // Loads the file (the default settings file when path is empty); writes nothing.
    explicit SettingsService(const QString &path = QString(), QObject *parent = nullptr);

    QString path() const { return QString::fromStdString(path_.string()); }

    QString language() const { return text(&settings::Settings::language); }
    QString theme() const { return text(&settings::Settings::theme); }
    QString audioDevice() const { return text(&settings::Settings::audio_device); }
    QString modelId() const { return text(&settings::Settings::model_id); }
    QString languageHint() const { return text(&settings::Settings::language_hint); }
    bool autoCopy() const { return value(&settings::Settings::auto_copy); }
    bool autoPaste() const { return value(&settings::Settings::auto_paste); }
    QString pasteKey() const { return text(&settings::Settings::paste_key); }
    bool soundCues() const { return value(&settings::Settings::sound_cues); }
    bool notificationsEnabled() const { return value(&settings::Settings::notifications_enabled); }
    bool onboardingDone() const { return value(&settings::Settings::onboarding_done); }
    bool welcomeSeen() const { return value(&settings::Settings::welcome_seen); }
    bool vadEnabled() const { return value(&settings::Settings::vad_enabled); }
    bool decodeWhileSpeaking() const {
        return value(&settings::Settings::decode_while_speaking);
    }
    bool evdevEnabled() const { return value(&settings::Settings::evdev_enabled); }
    bool hotkeysEnabled() const { return value(&settings::Settings::hotkeys_enabled); }
    QString hotkeyToggle() const { return text(&settings::Settings::hotkey_toggle); }
    QString hotkeyPtt() const { return text(&settings::Settings::hotkey_ptt); }
    QString evdevModifier() const { return text(&settings::Settings::evdev_modifier); }
    bool macosDoubleTapEnabled() const {
        return value(&settings::Settings::macos_double_tap_enabled);
    }
    QString macosFallbackHotkey() const { return text(&settings::Settings::macos_fallback_hotkey); }
    QString outputMode() const { return text(&settings::Settings::output_mode); }
    QString engine() const { return text(&settings::Settings::engine); }
    bool usageTrackingEnabled() const { return value(&settings::Settings::usage_tracking_enabled); }
    QString displayCurrency() const { return text(&settings::Settings::display_currency); }
    QString proofreadCloudProvider() const {
        return text(&settings::Settings::proofread_cloud_provider);
    }
    QString proofreadModel() const { return text(&settings::Settings::proofread_model); }
    QString proofreadLocalModel() const { return text(&settings::Settings::proofread_local_model); }
    QString proofreadCustomPrompt() const {
        return text(&settings::Settings::proofread_custom_prompt);
    }
    QString autoProofreadLevel() const { return text(&settings::Settings::proofread_auto_level); }
    QString autoProofreadMode() const { return text(&settings::Settings::auto_proofread_mode); }
    bool autoProofreadEnabled() const { return autoProofreadMode() != QLatin1String("off"); }
    QString recordingSaveMode() const { return text(&settings::Settings::recording_save_mode); }
    QString recordingFormat() const { return text(&settings::Settings::recording_format); }
    QString modelUnloadAfter() const { return text(&settings::Settings::model_unload_after); }
    QString recordingSaveDir() const { return text(&settings::Settings::recording_save_dir); }
    bool historyEnabled() const { return value(&settings::Settings::history_enabled); }
    int historyRetentionDays() const { return value(&settings::Settings::history_retention_days); }
    bool recentSegmentsEnabled() const {
        return value(&settings::Settings::recent_segments_enabled);
    }
    int recentSegmentsLimit() const { return value(&settings::Settings::recent_segments_limit); }
    QString activeLanguage() const { return text(&settings::Settings::active_language); }
    QString sttDevice() const { return text(&settings::Settings::stt_device); }
    double silenceAutostopSeconds() const {
        return value(&settings::Settings::silence_autostop_seconds);
    }
    QString transcriptionMode() const { return text(&settings::Settings::transcription_mode); }

    void setLanguage(const QString &language);
    void setTheme(const QString &theme);
    void setAudioDevice(const QString &device);
    void setModelId(const QString &id);
    void setLanguageHint(const QString &hint);
    void setAutoCopy(bool enabled);
    void setAutoPaste(bool enabled);
    void setPasteKey(const QString &key);
    void setSoundCues(bool enabled);
    void setNotificationsEnabled(bool enabled);
    void setOnboardingDone(bool done);
    void setWelcomeSeen(bool seen);
    void setVadEnabled(bool enabled);
    void setDecodeWhileSpeaking(bool enabled);
    void setEvdevEnabled(bool enabled);
    void setHotkeysEnabled(bool enabled);
    void setHotkeyToggle(const QString &combo);
    void setHotkeyPtt(const QString &combo);
    void setEvdevModifier(const QString &modifier);
    void setMacosDoubleTapEnabled(bool enabled);
    void setMacosFallbackHotkey(const QString &combo);
    void setOutputMode(const QString &mode);
    void setEngine(const QString &engine);
    void setUsageTrackingEnabled(bool enabled);
    void setDisplayCurrency(const QString &currency);
    void setProofreadCloudProvider(const QString &provider);
    void setProofreadModel(const QString &model);
    void setProofreadLocalModel(const QString &model);
    void setProofreadCustomPrompt(const QString &prompt);
    void setAutoProofreadLevel(const QString &level);
    void setAutoProofreadMode(const QString &mode);
    void setAutoProofreadEnabled(bool enabled);
    void setRecordingSaveMode(const QString &mode);
    void setRecordingFormat(const QString &format);
    void setModelUnloadAfter(const QString &minutes);
    void setRecordingSaveDir(const QString &dir);
    void setHistoryEnabled(bool enabled);
    void setHistoryRetentionDays(int days);
    void setRecentSegmentsEnabled(bool enabled);
    void setRecentSegmentsLimit(int limit);
    void setActiveLanguage(const QString &language);
    void setSttDevice(const QString &device);
    void setSilenceAutostopSeconds(double seconds);
    void setTranscriptionMode(const QString &mode);

    // Dictation language code to model id; empty when the code has no assignment.
    QString language_model_for(const QString &code) const;
    // A non-empty id replaces the assignment, an empty one removes it; saves and announces
    // languageModelsChanged() only when something changed.
    void set_language_model(const QString &code, const QString &model_id);

    QString models_dir_value() const { return text(&settings::Settings::models_dir); }
    int stt_threads_value() const { return value(&settings::Settings::stt_threads); }
    QString stt_device_value() const { return sttDevice(); }
    QString transcription_mode_value() const { return transcriptionMode(); }
    bool hotkeys_enabled_value() const { return hotkeysEnabled(); }
    QString hotkey_toggle_value() const { return hotkeyToggle(); }
    QString hotkey_ptt_value() const { return hotkeyPtt(); }
    bool evdev_enabled_value() const { return evdevEnabled(); }
    QString evdev_modifier_value() const { return evdevModifier(); }
    bool macos_double_tap_enabled_value() const { return macosDoubleTapEnabled(); }
    QString macos_fallback_hotkey_value() const { return macosFallbackHotkey(); }
    bool usage_tracking_enabled_value() const { return usageTrackingEnabled(); }
    QString engine_value() const { return engine(); }
    QString proofread_model_value() const { return proofreadModel(); }
    QString proofread_local_model_value() const { return proofreadLocalModel(); }
    QString proofread_custom_prompt_value() const { return proofreadCustomPrompt(); }
    QString proofread_prompt_language() const { return languageHint(); }
    bool notifications_enabled_value() const { return notificationsEnabled(); }
    bool history_enabled_value() const { return historyEnabled(); }
    int history_retention_days_value() const { return historyRetentionDays(); }
    bool recent_segments_enabled_value() const { return recentSegmentsEnabled(); }
    int recent_segments_limit_value() const { return recentSegmentsLimit(); }
    QString active_language_value() const { return activeLanguage(); }

    // What the window offers for a setting named by its key in the settings file, from the
    // table in setting_choices.cpp. choices: every value in order as { value, text }, the label
    // translated. range: a clamped number's bounds as { from, to }. Both are empty, and a warning
    // is logged, for a setting that has none.
    Q_INVOKABLE QVariantList choices(const QString &key) const;
    Q_INVOKABLE QVariantMap range(const QString &key) const;

    // Writes the whole record to the file. On failure the record stays as it is in memory,
    // one warning is logged and saveFailed() tells the window; returns whether it was saved.
    bool save();

public slots:
    QString languageModelFor(const QString &code) const { return language_model_for(code); }
    void setLanguageModel(const QString &code, const QString &model_id) {
        set_language_model(code, model_id);
    }

signals:
    void languageChanged(const QString &language);
    void themeChanged(const QString &theme);
    void audioDeviceChanged(const QString &device);
    void modelIdChanged(const QString &id);
    void languageHintChanged(const QString &hint);
    void autoCopyChanged(bool enabled);
    void autoPasteChanged(bool enabled);
    void pasteKeyChanged(const QString &key);
    void soundCuesChanged(bool enabled);
    void notificationsEnabledChanged(bool enabled);
    void onboardingDoneChanged(bool done);
    void welcomeSeenChanged(bool seen);
    void vadEnabledChanged(bool enabled);
    void decodeWhileSpeakingChanged(bool enabled);
    void evdevEnabledChanged(bool enabled);
    void hotkeysEnabledChanged(bool enabled);
    void hotkeyToggleChanged(const QString &combo);
    void hotkeyPttChanged(const QString &combo);
    void evdevModifierChanged(const QString &modifier);
    void macosDoubleTapEnabledChanged(bool enabled);
    void macosFallbackHotkeyChanged(const QString &combo);
    void outputModeChanged(const QString &mode);
    void engineChanged(const QString &engine);
    void usageTrackingChanged(bool enabled);
    void displayCurrencyChanged(const QString &currency);
    void proofreadProviderChanged(const QString &provider);
    void proofreadModelChanged(const QString &model);
    void proofreadLocalModelChanged(const QString &model);
    void proofreadCustomPromptChanged(const QString &prompt);
    void proofreadAutoLevelChanged(const QString &level);
    void autoProofreadModeChanged(const QString &mode);
    void autoProofreadEnabledChanged(bool enabled);
    void recordingSaveModeChanged(const QString &mode);
    void recordingFormatChanged(const QString &format);
    void modelUnloadAfterChanged(const QString &minutes);
    void recordingSaveDirChanged(const QString &dir);
    void historyEnabledChanged(bool enabled);
    void historyRetentionChanged(int days);
    void recentSegmentsEnabledChanged(bool enabled);
    void recentSegmentsLimitChanged(int limit);
    void activeLanguageChanged(const QString &language);
    void sttDeviceChanged(const QString &device);
    void silenceAutostopChanged(double seconds);
    void transcriptionModeChanged(const QString &mode);
    void languageModelsChanged();

    // A change stayed in memory but could not be written to the settings file.
    void saveFailed(const QString &message, const QString &hint);

private:
    using Text = std::string settings::Settings::*;

    QString text(Text field) const;
    template <typename Value>
    Value value(Value settings::Settings::*field) const {
        std::lock_guard lock(mutex_);
        return settings_.*field;
    }

    // Stores the value unless it equals the stored one, then saves; true when it changed.
    template <typename Value>
    bool store(Value settings::Settings::*field, const Value &value);
    bool store_text(Text field, const QString &value);
    // Stores a value the field's list of choices lets the setter take.
    bool store_choice(Text field, const QString &value);

    const std::filesystem::path path_;
    // Guards settings_: the GUI thread writes it, worker threads read single fields. Held only
    // while a field or the whole record is copied in or out, never while saving or signalling.
    mutable std::mutex mutex_;
    settings::Settings settings_;
};

}  // namespace dikto
