#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "core/log/log.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_service.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"

namespace dikto {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json read_json(const fs::path &path) {
    std::ifstream stream(path);
    return Json::parse(stream, nullptr, false);
}

class SettingsServiceTest : public ::testing::Test {
protected:
    fs::path config() const {
        return fs::path(home_.path().toStdString()) / "config" / "dikto" / "config.json";
    }

    static QMetaProperty property(const char *name) {
        const QMetaObject &meta = SettingsService::staticMetaObject;
        return meta.property(meta.indexOfProperty(name));
    }

    testing::TempHome home_;
};

TEST_F(SettingsServiceTest, LoadsTheDefaultFileAndWritesNothing) {
    fs::create_directories(config().parent_path());
    std::ofstream(config()) << R"({"theme": "dark", "language": "en"})";
    const auto before = fs::last_write_time(config());

    SettingsService service;

    EXPECT_EQ(service.path().toStdString(), config().string());
    EXPECT_EQ(service.theme(), "dark");
    EXPECT_EQ(service.activeLanguage(), "en");
    EXPECT_EQ(fs::last_write_time(config()), before);
    EXPECT_EQ(
        std::distance(fs::directory_iterator(config().parent_path()), fs::directory_iterator()), 1);
}

struct PropertyCase {
    const char *property;
    const char *key;
    const char *signal;
    QVariant value;
    Json stored;
};

class SettingsServicePropertyTest : public SettingsServiceTest,
                                    public ::testing::WithParamInterface<PropertyCase> {};

// Each write goes through Qt's property system, as the window and the other services do.
TEST_P(SettingsServicePropertyTest, ChangeIsSavedThenAnnouncedOnceAndRepeatsDoNothing) {
    const PropertyCase &param = GetParam();
    SettingsService service;
    const QMetaProperty meta = property(param.property);
    ASSERT_TRUE(meta.isValid() && meta.hasNotifySignal());
    EXPECT_EQ(meta.notifySignal().name(), QByteArray(param.signal));
    const QVariant before = meta.read(&service);
    QSignalSpy spy(&service, meta.notifySignal());

    ASSERT_NE(before, param.value) << "the case must change the setting";
    ASSERT_TRUE(meta.write(&service, param.value));

    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0), meta.read(&service));
    EXPECT_EQ(read_json(config()).at(param.key), param.stored);
    EXPECT_EQ(meta.read(&service).toString(), param.value.toString());

    fs::remove(config());
    meta.write(&service, param.value);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(fs::exists(config())) << "an unchanged value is not saved";
}

const PropertyCase PROPERTY_CASES[] = {
    {"language", "language", "languageChanged", "sv", "sv"},
    {"theme", "theme", "themeChanged", "dark", "dark"},
    {"audioDevice", "audio_device", "audioDeviceChanged", "USB Mic", "USB Mic"},
    {"modelId", "model_id", "modelIdChanged", "kb-whisper-small", "kb-whisper-small"},
    {"languageHint", "language_hint", "languageHintChanged", "de", "de"},
    {"autoCopy", "auto_copy", "autoCopyChanged", false, false},
    {"autoPaste", "auto_paste", "autoPasteChanged", true, true},
    {"pasteKey", "paste_key", "pasteKeyChanged", "ctrl+shift+v", "ctrl+shift+v"},
    {"soundCues", "sound_cues", "soundCuesChanged", false, false},
    {"notificationsEnabled", "notifications_enabled", "notificationsEnabledChanged", false, false},
    {"onboardingDone", "onboarding_done", "onboardingDoneChanged", true, true},
    {"welcomeSeen", "welcome_seen", "welcomeSeenChanged", true, true},
    {"vadEnabled", "vad_enabled", "vadEnabledChanged", false, false},
    {"decodeWhileSpeaking", "decode_while_speaking", "decodeWhileSpeakingChanged", false, false},
    {"evdevEnabled", "evdev_enabled", "evdevEnabledChanged", true, true},
    {"hotkeysEnabled", "hotkeys_enabled", "hotkeysEnabledChanged", false, false},
    {"hotkeyToggle", "hotkey_toggle", "hotkeyToggleChanged", "meta+h", "meta+h"},
    {"hotkeyPtt", "hotkey_ptt", "hotkeyPttChanged", "f9", "f9"},
    {"evdevModifier", "evdev_modifier", "evdevModifierChanged", "alt", "alt"},
    {"macosDoubleTapEnabled", "macos_double_tap_enabled", "macosDoubleTapEnabledChanged", false,
     false},
    {"macosFallbackHotkey", "macos_fallback_hotkey", "macosFallbackHotkeyChanged", "cmd+e",
     "cmd+e"},
    {"outputMode", "output_mode", "outputModeChanged", "in_app", "in_app"},
    {"engine", "engine", "engineChanged", "groq", "groq"},
    {"usageTrackingEnabled", "usage_tracking_enabled", "usageTrackingChanged", true, true},
    {"displayCurrency", "display_currency", "displayCurrencyChanged", "SEK", "SEK"},
    {"proofreadCloudProvider", "proofread_cloud_provider", "proofreadProviderChanged", "anthropic",
     "anthropic"},
    {"proofreadModel", "proofread_model", "proofreadModelChanged", "gpt-x", "gpt-x"},
    {"proofreadLocalModel", "proofread_local_model", "proofreadLocalModelChanged", "gemma3",
     "gemma3"},
    {"proofreadCustomPrompt", "proofread_custom_prompt", "proofreadCustomPromptChanged",
     " Fix it. ", " Fix it. "},
    {"autoProofreadLevel", "proofread_auto_level", "proofreadAutoLevelChanged", "light", "light"},
    {"autoProofreadMode", "auto_proofread_mode", "autoProofreadModeChanged", "cloud", "cloud"},
    {"recordingSaveMode", "recording_save_mode", "recordingSaveModeChanged", "folder", "folder"},
    {"recordingFormat", "recording_format", "recordingFormatChanged", "wav", "wav"},
    {"modelUnloadAfter", "model_unload_after", "modelUnloadAfterChanged", "60", "60"},
    {"recordingSaveDir", "recording_save_dir", "recordingSaveDirChanged", "/home/\u00e5sa",
     "/home/\u00e5sa"},
    {"historyEnabled", "history_enabled", "historyEnabledChanged", true, true},
    {"historyRetentionDays", "history_retention_days", "historyRetentionChanged", 7, 7},
    {"recentSegmentsEnabled", "recent_segments_enabled", "recentSegmentsEnabledChanged", false,
     false},
    {"recentSegmentsLimit", "recent_segments_limit", "recentSegmentsLimitChanged", 12, 12},
    {"activeLanguage", "active_language", "activeLanguageChanged", "ml", "ml"},
    {"sttDevice", "stt_device", "sttDeviceChanged", "cuda", "cuda"},
    {"silenceAutostopSeconds", "silence_autostop_seconds", "silenceAutostopChanged", 1.5, 1.5},
    {"transcriptionMode", "transcription_mode", "transcriptionModeChanged", "batch", "batch"},
};

INSTANTIATE_TEST_SUITE_P(Properties, SettingsServicePropertyTest,
                         ::testing::ValuesIn(PROPERTY_CASES),
                         [](const auto &info) { return std::string(info.param.property); });

TEST_F(SettingsServiceTest, EveryWritablePropertyIsCovered) {
    const QMetaObject &meta = SettingsService::staticMetaObject;
    std::set<std::string> tested;
    for (const PropertyCase &entry : PROPERTY_CASES) {
        tested.insert(entry.property);
    }
    for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
        const std::string name = meta.property(index).name();
        if (meta.property(index).isWritable() && name != "autoProofreadEnabled") {
            EXPECT_TRUE(tested.count(name)) << name;
        }
    }
}

struct RefusedCase {
    const char *property;
    QVariant value;
};

TEST_F(SettingsServiceTest, InvalidValuesAreIgnoredWithoutSaveOrSignal) {
    const RefusedCase cases[] = {
        {"theme", "blue"},
        {"evdevModifier", "meta"},
        {"activeLanguage", "de"},
        {"audioDevice", ""},
        {"language", "de"},
        {"outputMode", "fax"},
        {"pasteKey", "ctrl+insert"},
        {"displayCurrency", "GBP"},
        {"autoProofreadLevel", "x"},
        {"autoProofreadMode", "on"},
        {"recordingSaveMode", "x"},
        {"recordingFormat", "mp3"},
        {"sttDevice", "tpu"},
        {"transcriptionMode", "x"},
        {"silenceAutostopSeconds", std::numeric_limits<double>::infinity()},
    };
    SettingsService service;
    for (const RefusedCase &entry : cases) {
        const QMetaProperty meta = property(entry.property);
        const QVariant before = meta.read(&service);
        QSignalSpy spy(&service, meta.notifySignal());
        meta.write(&service, entry.value);
        EXPECT_EQ(meta.read(&service), before) << entry.property;
        EXPECT_EQ(spy.count(), 0) << entry.property;
    }
    EXPECT_FALSE(fs::exists(config()));
}

struct NormalisedCase {
    const char *property;
    QVariant written;
    QVariant stored;
};

TEST_F(SettingsServiceTest, NormalisedValuesAreStoredAndAnnounced) {
    const NormalisedCase cases[] = {
        {"proofreadLocalModel", " gemma3 ", "gemma3"},
        {"proofreadModel", "\tgpt-x \n", "gpt-x"},
        {"recentSegmentsLimit", 0, 1},
        {"recentSegmentsLimit", 500, 50},
        {"historyRetentionDays", 0, 1},
    };
    SettingsService service;
    for (const NormalisedCase &entry : cases) {
        const QMetaProperty meta = property(entry.property);
        QSignalSpy spy(&service, meta.notifySignal());
        meta.write(&service, entry.written);
        EXPECT_EQ(meta.read(&service), entry.stored) << entry.property;
        ASSERT_EQ(spy.count(), 1) << entry.property;
        EXPECT_EQ(spy.at(0).at(0), entry.stored) << entry.property;
        meta.write(&service, entry.stored);
        EXPECT_EQ(spy.count(), 1) << entry.property << ": the normalised value again is no change";
    }
    service.setSilenceAutostopSeconds(0.5);
    QSignalSpy silence(&service, &SettingsService::silenceAutostopChanged);
    service.setSilenceAutostopSeconds(-3.0);
    EXPECT_EQ(service.silenceAutostopSeconds(), 0.0);
    ASSERT_EQ(silence.count(), 1);
    EXPECT_EQ(silence.at(0).at(0).toDouble(), 0.0);
}

TEST_F(SettingsServiceTest, AutomaticProofreadingModeAndSwitchMoveTogether) {
    SettingsService service;
    QStringList events;
    QObject::connect(&service, &SettingsService::autoProofreadModeChanged,
                     [&](const QString &mode) { events << "mode " + mode; });
    QObject::connect(&service, &SettingsService::autoProofreadEnabledChanged,
                     [&](bool on) { events << (on ? "enabled true" : "enabled false"); });

    service.setAutoProofreadMode("cloud");
    EXPECT_EQ(events, QStringList({"mode cloud", "enabled true"}));
    events.clear();
    service.setAutoProofreadMode("local");
    EXPECT_EQ(events, QStringList({"mode local"}));
    events.clear();
    service.setAutoProofreadEnabled(true);
    EXPECT_EQ(events, QStringList());
    service.setAutoProofreadMode("cloud");
    events.clear();
    service.setAutoProofreadEnabled(true);
    EXPECT_EQ(events, QStringList({"mode local"}));
    events.clear();
    service.setAutoProofreadEnabled(false);
    EXPECT_EQ(events, QStringList({"mode off", "enabled false"}));
    EXPECT_FALSE(service.autoProofreadEnabled());
    EXPECT_EQ(read_json(config()).at("auto_proofread_mode"), "off");
}

TEST_F(SettingsServiceTest, LanguageModelAssignments) {
    SettingsService service;
    QSignalSpy spy(&service, &SettingsService::languageModelsChanged);

    service.setLanguageModel("sv", "");
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(fs::exists(config()));

    service.setLanguageModel("sv", "kb-small");
    service.setLanguageModel("en", "base.en");
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(service.languageModelFor("sv"), "kb-small");
    EXPECT_EQ(service.language_model_for("de"), "");
    EXPECT_EQ(read_json(config()).at("language_models"),
              Json({{"en", "base.en"}, {"sv", "kb-small"}}));

    service.setLanguageModel("sv", "kb-small");
    EXPECT_EQ(spy.count(), 2);

    service.setLanguageModel("sv", "");
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(service.languageModelFor("sv"), "");
    EXPECT_EQ(read_json(config()).at("language_models"), Json({{"en", "base.en"}}));
}

TEST_F(SettingsServiceTest, ListenersFindTheNewValueAlreadyInTheFile) {
    SettingsService service;
    std::string theme_in_file;
    QObject::connect(&service, &SettingsService::themeChanged,
                     [&] { theme_in_file = settings::load_settings(config()).theme; });
    service.setProperty("theme", "light");
    EXPECT_EQ(theme_in_file, "light");
}

TEST_F(SettingsServiceTest, FailedSaveKeepsAndAnnouncesTheValueLogsOnceAndTellsTheWindow) {
    fs::create_directories(config().parent_path());
    std::ofstream(config().parent_path() / "blocker") << "a file, not a folder";
    SettingsService service(
        QString::fromStdString((config().parent_path() / "blocker" / "config.json").string()));
    QSignalSpy changed(&service, &SettingsService::themeChanged);
    QSignalSpy failed(&service, &SettingsService::saveFailed);

    std::vector<log::Record> records;
    {
        testing::LogCapture log("dikto.settings");
        service.setTheme("dark");
        records = log.records();
    }

    EXPECT_EQ(service.theme(), "dark");
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "Your settings could not be saved.");
    EXPECT_TRUE(failed.at(0).at(1).toString().contains("blocker"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, log::Level::Warning);
    EXPECT_NE(records[0].message.find("settings not saved"), std::string::npos);
}

TEST_F(SettingsServiceTest, WorkerReadsSeeTheOldOrTheNewValueDuringWrites) {
    SettingsService service;
    std::atomic<bool> done = false;
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        while (!done) {
            const QString engine = service.engine_value();
            const QString hint = service.languageHint();
            if (engine != "local" && engine != "a-cloud-provider-with-a-long-name") {
                ++torn;
            }
            if (hint != "auto" && hint != "sv") {
                ++torn;
            }
            (void)service.usage_tracking_enabled_value();
            (void)service.stt_threads_value();
        }
    });
    for (int round = 0; round < 60; ++round) {
        service.setEngine(round % 2 ? "local" : "a-cloud-provider-with-a-long-name");
        service.setLanguageHint(round % 2 ? "auto" : "sv");
        service.setUsageTrackingEnabled(round % 2);
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace dikto
