#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/settings/settings_file.h"
#include "core/settings/settings_json.h"
#include "tests/support/temp_home.h"

namespace dikto::settings {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const std::string DEFAULT_FILE = R"({
  "active_language": "sv",
  "audio_device": "default",
  "auto_copy": true,
  "auto_paste": false,
  "auto_proofread_mode": "off",
  "decode_while_speaking": true,
  "display_currency": "USD",
  "engine": "local",
  "evdev_enabled": false,
  "evdev_modifier": "ctrl",
  "history_enabled": false,
  "history_retention_days": 30,
  "hotkey_ptt": "ctrl+shift+space",
  "hotkey_toggle": "ctrl+alt+d",
  "hotkeys_enabled": true,
  "language": "system",
  "language_hint": "auto",
  "language_models": {},
  "macos_double_tap_enabled": true,
  "macos_fallback_hotkey": "cmd+shift+d",
  "model_id": "",
  "model_unload_after": "15",
  "models_dir": "",
  "notifications_enabled": true,
  "onboarding_done": false,
  "output_mode": "type",
  "paste_key": "auto",
  "proofread_auto_level": "standard",
  "proofread_cloud_provider": "openrouter",
  "proofread_custom_prompt": "",
  "proofread_local_model": "",
  "proofread_model": "",
  "recent_segments_enabled": true,
  "recent_segments_limit": 5,
  "recording_format": "ogg",
  "recording_save_dir": "",
  "recording_save_mode": "ask",
  "schema_version": 8,
  "silence_autostop_seconds": 0.0,
  "sound_cues": true,
  "stt_device": "auto",
  "stt_threads": 0,
  "theme": "system",
  "transcription_mode": "streaming",
  "usage_tracking_enabled": false,
  "vad_enabled": true,
  "welcome_seen": false
}
)";

std::string read_bytes(const fs::path &path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string nested_arrays(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

class SettingsFileTest : public ::testing::Test {
protected:
    fs::path dir() const { return fs::path(home_.path().toStdString()) / "config" / "dikto"; }
    fs::path config() const { return dir() / "config.json"; }
    fs::path backup() const { return dir() / "config.json.bak"; }

    Settings load_text(const std::string &text) {
        fs::create_directories(dir());
        write_bytes(config(), text);
        return load_settings(config());
    }

    std::vector<std::string> files_in_dir() const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::TempHome home_;
};

TEST_F(SettingsFileTest, DefaultPathIsConfigJsonInTheUserConfigDirectory) {
    EXPECT_EQ(default_config_path(), config());
}

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndWritesNothing) {
    EXPECT_EQ(load_settings(config()), Settings{});
    EXPECT_FALSE(fs::exists(dir()));
}

TEST_F(SettingsFileTest, DefaultRecordIsWrittenInTheExactFileFormat) {
    save_settings(Settings{}, config());
    EXPECT_EQ(read_bytes(config()), DEFAULT_FILE);
    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"config.json"});
}

struct LoadCase {
    const char *name;
    std::string text;
    std::function<void(Settings &)> expected_changes;
};

class SettingsLoadTest : public SettingsFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoadTest, AcceptsEachFieldOnItsOwn) {
    Settings expected;
    GetParam().expected_changes(expected);
    EXPECT_EQ(load_text(GetParam().text), expected);
    EXPECT_FALSE(fs::exists(backup())) << "a readable object is never moved aside";
}

const LoadCase LOAD_CASES[] = {
    {"EmptyObject", "{}", [](Settings &) {}},
    {"NullKeepsDefault", R"({"theme": null, "stt_threads": null, "language_models": null})",
     [](Settings &) {}},
    {"IntegerWithFractionIsRefused", R"({"history_retention_days": 14.0})", [](Settings &) {}},
    {"IntegerWithExponentIsRefused", R"({"history_retention_days": 1e1})", [](Settings &) {}},
    {"BooleanIsNoInteger", R"({"stt_threads": true})", [](Settings &) {}},
    {"IntegerIsTaken", R"({"history_retention_days": 14, "stt_threads": -2})",
     [](Settings &s) {
         s.history_retention_days = 14;
         s.stt_threads = -2;
     }},
    {"WholeNumberBecomesDouble", R"({"silence_autostop_seconds": 3})",
     [](Settings &s) { s.silence_autostop_seconds = 3.0; }},
    {"BooleanIsNoNumber", R"({"schema_version": 8, "silence_autostop_seconds": true})",
     [](Settings &) {}},
    {"NumberIsNoBoolean", R"({"vad_enabled": 0, "auto_paste": 1})", [](Settings &) {}},
    {"BooleanIsTaken", R"({"vad_enabled": false, "auto_paste": true})",
     [](Settings &s) {
         s.vad_enabled = false;
         s.auto_paste = true;
     }},
    {"NumberIsNoString", R"({"model_id": 5, "engine": ["groq"]})", [](Settings &) {}},
    {"MapWithOneNonStringIsRefusedWhole", R"({"language_models": {"sv": "a", "en": 5}})",
     [](Settings &) {}},
    {"MapOfStringsIsTaken", R"({"language_models": {"sv": "kb-small", "en": "base.en"}})",
     [](Settings &s) {
         s.language_models = {{"en", "base.en"}, {"sv", "kb-small"}};
     }},
    {"ArrayIsNoMap", R"({"language_models": ["sv"]})", [](Settings &) {}},
    {"LimitBelowRangeIsRaised", R"({"recent_segments_limit": 0})",
     [](Settings &s) { s.recent_segments_limit = 1; }},
    {"LimitAboveRangeIsLowered", R"({"recent_segments_limit": 99})",
     [](Settings &s) { s.recent_segments_limit = 50; }},
    {"HugeIntegersSaturate",
     R"({"recent_segments_limit": 18446744073709551615, "stt_threads": -9223372036854775808})",
     [](Settings &s) {
         s.recent_segments_limit = 50;
         s.stt_threads = std::numeric_limits<int>::min();
     }},
    {"UnknownChoicesAreReset",
     R"({"theme": "blue", "language": "de", "output_mode": "fax", "display_currency": "GBP",
         "transcription_mode": "x", "recording_save_mode": "y", "recording_format": "mp3",
         "stt_device": "tpu", "auto_proofread_mode": "always", "proofread_auto_level": "max",
         "active_language": "de"})",
     [](Settings &) {}},
    {"KnownChoicesAreTaken",
     R"({"theme": "dark", "language": "sv", "output_mode": "in_app", "display_currency": "SEK",
         "transcription_mode": "batch", "recording_save_mode": "folder",
         "recording_format": "wav", "stt_device": "cuda", "auto_proofread_mode": "cloud",
         "proofread_auto_level": "rewrite", "active_language": "ml"})",
     [](Settings &s) {
         s.theme = "dark";
         s.language = "sv";
         s.output_mode = "in_app";
         s.display_currency = "SEK";
         s.transcription_mode = "batch";
         s.recording_save_mode = "folder";
         s.recording_format = "wav";
         s.stt_device = "cuda";
         s.auto_proofread_mode = "cloud";
         s.proofread_auto_level = "rewrite";
         s.active_language = "ml";
     }},
    {"NoRangeRulesBeyondTheClamp",
     R"({"schema_version": 8, "silence_autostop_seconds": -3, "history_retention_days": 0,
         "evdev_modifier": "meta", "audio_device": "", "engine": "nobody"})",
     [](Settings &s) {
         s.silence_autostop_seconds = -3.0;
         s.history_retention_days = 0;
         s.evdev_modifier = "meta";
         s.audio_device = "";
         s.engine = "nobody";
     }},
    {"EnabledTrueMigratesToLocal", R"({"auto_proofread_enabled": true})",
     [](Settings &s) { s.auto_proofread_mode = "local"; }},
    {"EnabledFalseMigratesToOff",
     R"({"auto_proofread_enabled": false, "proofread_auto_level": "light"})",
     [](Settings &s) { s.proofread_auto_level = "light"; }},
    {"LevelAloneMigratesToLocal", R"({"proofread_auto_level": "light"})",
     [](Settings &s) {
         s.auto_proofread_mode = "local";
         s.proofread_auto_level = "light";
     }},
    {"NonBooleanEnabledFallsBackToTheLevel",
     R"({"auto_proofread_enabled": 1, "proofread_auto_level": "rewrite"})",
     [](Settings &s) {
         s.auto_proofread_mode = "local";
         s.proofread_auto_level = "rewrite";
     }},
    {"UnknownLevelDoesNotMigrate", R"({"proofread_auto_level": "max"})", [](Settings &) {}},
    {"PresentModeWins", R"({"auto_proofread_mode": "off", "auto_proofread_enabled": true})",
     [](Settings &) {}},
    {"NullModeCountsAsPresent", R"({"auto_proofread_mode": null, "auto_proofread_enabled": true})",
     [](Settings &) {}},
    {"UiLanguageBecomesDictationLanguage", R"({"language": "en"})",
     [](Settings &s) {
         s.language = "en";
         s.active_language = "en";
     }},
    {"PresentDictationLanguageWins", R"({"language": "en", "active_language": "sv"})",
     [](Settings &s) { s.language = "en"; }},
    {"SystemLanguageKeepsSwedish", R"({"language": "system"})", [](Settings &) {}},
    {"UnknownUiLanguageIsResetBeforeTheMigration", R"({"language": "de"})", [](Settings &) {}},
    {"OldDefaultSilenceIsTurnedOff", R"({"schema_version": 1, "silence_autostop_seconds": 2})",
     [](Settings &) {}},
    {"OldDefaultSilenceAsDoubleIsTurnedOff",
     R"({"schema_version": 1, "silence_autostop_seconds": 2.0})", [](Settings &) {}},
    {"OldChosenSilenceIsKept", R"({"schema_version": 1, "silence_autostop_seconds": 3})",
     [](Settings &s) { s.silence_autostop_seconds = 3.0; }},
    {"NewFileKeepsTwoSeconds", R"({"schema_version": 2, "silence_autostop_seconds": 2})",
     [](Settings &s) { s.silence_autostop_seconds = 2.0; }},
    {"MissingVersionCountsAsOne", R"({"silence_autostop_seconds": 2})", [](Settings &) {}},
    {"NonIntegerVersionIsNoOldFile", R"({"schema_version": "1", "silence_autostop_seconds": 2})",
     [](Settings &s) { s.silence_autostop_seconds = 2.0; }},
    {"FutureVersionReadsLikeCurrent", R"({"schema_version": 99, "silence_autostop_seconds": 2})",
     [](Settings &s) { s.silence_autostop_seconds = 2.0; }},
    {"DuplicateKeysTakeTheLast", R"({"theme": "dark", "theme": "light"})",
     [](Settings &s) { s.theme = "light"; }},
    {"StringsKeepNulAndNonAscii",
     R"({"audio_device": "mic\u0000x", "engine": "\u00e5\ud83c\udf99"})",
     [](Settings &s) {
         s.audio_device = "mic\0x"s;
         s.engine = "\xc3\xa5\xf0\x9f\x8e\x99";
     }},
    {"DeepNestingInAMemberIsIgnored",
     R"({"theme": "dark", "junk": )" + nested_arrays(200000) + R"(, "model_id": )" +
         nested_arrays(1000) + "}",
     [](Settings &s) { s.theme = "dark"; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsLoadTest, ::testing::ValuesIn(LOAD_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

struct UnusableCase {
    const char *name;
    std::string bytes;
};

class SettingsUnusableFileTest : public SettingsFileTest,
                                 public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(SettingsUnusableFileTest, IsMovedAsideAndDefaultsApply) {
    fs::create_directories(dir());
    write_bytes(backup(), "an earlier backup");

    EXPECT_EQ(load_text(GetParam().bytes), Settings{});
    EXPECT_FALSE(fs::exists(config()));
    EXPECT_EQ(read_bytes(backup()), GetParam().bytes);
}

const UnusableCase UNUSABLE_CASES[] = {
    {"Array", "[1, 2]"},
    {"NotJson", "not json"},
    {"Empty", ""},
    {"TopLevelString", R"("theme")"},
    {"TopLevelNull", "null"},
    {"Truncated", R"({"theme": "da)"},
    {"TrailingGarbage", R"({"theme": "dark"} x)"},
    {"InvalidUtf8InString", "{\"audio_device\": \"\xff\xfe\"}"},
    {"OverlongUtf8", "{\"audio_device\": \"\xc0\xaf\"}"},
    {"LoneSurrogateEscape", R"({"audio_device": "\ud800"})"},
    {"RawNulOutsideString", "{\"theme\": \"dark\"}\0"s},
    {"RawNulInsideString", "{\"theme\": \"da\0rk\"}"s},
    {"DeeplyNestedArrays", nested_arrays(500000)},
    {"UnclosedNesting", std::string(300000, '[')},
    {"Comment", "{\"theme\": \"dark\" /* no */}"},
    {"NulThenGarbage", "{\"theme\": \"dark\"}\0 and more"s},
    // The JSON parser refuses the whole text, so one such member costs the whole file.
    {"NumberBeyondDoubleRange", R"({"theme": "dark", "silence_autostop_seconds": 1e400})"},
    {"NegativeNumberBeyondDoubleRange", R"({"stt_threads": -1e999})"},
    {"FiftyMegabytesOfGarbage", std::string(50 * 1024 * 1024, '{')},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsUnusableFileTest, ::testing::ValuesIn(UNUSABLE_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, FiftyMegabyteObjectStillLoads) {
    const std::string text =
        R"({"padding": ")" + std::string(50 * 1024 * 1024, 'x') + R"(", "theme": "dark"})";
    Settings expected;
    expected.theme = "dark";
    EXPECT_EQ(load_text(text), expected);
}

TEST_F(SettingsFileTest, DirectoryInPlaceOfTheFileIsMovedAsideAndSavingWorksAfterwards) {
    fs::create_directories(config());

    EXPECT_EQ(load_settings(config()), Settings{});
    EXPECT_TRUE(fs::is_directory(backup()));
    save_settings(Settings{}, config());
    EXPECT_EQ(read_bytes(config()), DEFAULT_FILE);
}

TEST_F(SettingsFileTest, UnreadableFileIsMovedAside) {
    // Root reads any file, so the load then runs in a child process without privileges.
    fs::create_directories(dir());
    write_bytes(config(), R"({"theme": "dark"})");
    fs::permissions(config(), fs::perms::none);
    std::string outcome;
    if (geteuid() != 0) {
        outcome = load_settings(config()) == Settings{} ? "defaults" : "loaded";
    } else {
        for (fs::path folder = dir(); folder != fs::path(home_.path().toStdString()).parent_path();
             folder = folder.parent_path()) {
            fs::permissions(folder, fs::perms::all);
        }
        QProcess child;
        child.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                     QStringLiteral("--clear-groups"), QStringLiteral(SETTINGS_FILE_CHILD),
                     QStringLiteral("load"), QString::fromStdString(config().string())});
        ASSERT_TRUE(child.waitForFinished(20000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        outcome = child.readAllStandardOutput().trimmed().toStdString();
    }
    EXPECT_EQ(outcome, "defaults");
    EXPECT_FALSE(fs::exists(config()));
    EXPECT_TRUE(fs::exists(backup()));
}

TEST_F(SettingsFileTest, SavingRewritesAnOldFileInTheCurrentShape) {
    const Settings loaded =
        load_text(R"({"schema_version": 3, "auto_proofread_enabled": true, "zzz": 1})");
    save_settings(loaded, config());

    std::string expected = DEFAULT_FILE;
    const std::string off = R"("auto_proofread_mode": "off")";
    expected.replace(expected.find(off), off.size(), R"("auto_proofread_mode": "local")");
    EXPECT_EQ(read_bytes(config()), expected);
}

TEST_F(SettingsFileTest, NonAsciiIsEscapedAndReadsBackUnchanged) {
    Settings settings;
    settings.recording_save_dir = "/home/\xc3\xa5sa/Inspelningar";
    settings.language_models = {{"sv", "\xf0\x9f\x8e\x99"}, {"en", "base"}, {"ml", "x\ny\"z"}};
    save_settings(settings, config());

    const std::string text = read_bytes(config());
    EXPECT_NE(text.find(R"("recording_save_dir": "/home/\u00e5sa/Inspelningar")"),
              std::string::npos);
    EXPECT_NE(text.find(R"("sv": "\ud83c\udf99")"), std::string::npos);
    EXPECT_NE(
        text.find("\"language_models\": {\n    \"en\": \"base\",\n    \"ml\": \"x\\ny\\\"z\",\n"
                  "    \"sv\""),
        std::string::npos)
        << text;
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_EQ(load_settings(config()), settings);
}

TEST_F(SettingsFileTest, DoublesAreWrittenInTheirShortestRoundTripForm) {
    const std::pair<double, const char *> cases[] = {
        {0.0, "0.0"},
        {2.0, "2.0"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {-3.0, "-3.0"},
        {1e-05, "1e-05"},
        {1e16, "1e+16"},
        {1e15, "1e+15"},
        {123456789012345.0, "123456789012345.0"},
        {1.0 / 3.0, "0.3333333333333333"},
    };
    for (const auto &[value, written] : cases) {
        Settings settings;
        settings.schema_version = 8;
        settings.silence_autostop_seconds = value;
        save_settings(settings, config());
        const std::string text = read_bytes(config());
        EXPECT_NE(text.find("\"silence_autostop_seconds\": "s + written + ",\n"), std::string::npos)
            << written;
        EXPECT_EQ(load_settings(config()).silence_autostop_seconds, value) << written;
    }
}

TEST_F(SettingsFileTest, SaveCreatesTheDirectoryAndLeavesOnlyTheFile) {
    save_settings(Settings{}, config());
    Settings changed;
    changed.theme = "dark";
    save_settings(changed, config());

    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"config.json"});
    EXPECT_EQ(load_settings(config()), changed);
}

TEST_F(SettingsFileTest, FailedSaveThrowsWithTheReasonAndLeavesNoTemporaryFile) {
    fs::create_directories(dir());
    write_bytes(dir() / "blocker", "a file where a folder should be");
    EXPECT_THROW(save_settings(Settings{}, dir() / "blocker" / "config.json"), std::exception);

    fs::create_directories(dir() / "config.json.tmp" / "occupied");
    EXPECT_THROW(save_settings(Settings{}, config()), std::system_error);
    EXPECT_FALSE(fs::exists(config()));
}

}  // namespace
}  // namespace dikto::settings
