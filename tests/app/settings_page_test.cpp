#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QPalette>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "app/dikto_shell.h"
#include "core/autostart/autostart_entry.h"
#include "core/settings/setting_choices.h"
#include "core/settings/settings_service.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_test.h"

namespace dikto::app {
namespace {

using Json = nlohmann::json;

using testing::dark_palette;
using testing::qml_warnings;

// The settings page of the real window on the display, driven with the mouse and keyboard.
class SettingsPageTest : public testing::WindowTest {
protected:
    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
    }

    void open_settings_page(SettingsService *settings = nullptr) {
        shell_ = std::make_unique<DiktoShell>(*qApp, settings);
        window_ = shell_->window();
        ASSERT_NE(window_, nullptr);
        const QVariantList navigation = window_->property("navigation").toList();
        for (int index = 0; index < navigation.size(); ++index) {
            if (navigation[index].toMap().value("title") == QLatin1String("Settings")) {
                window_->setProperty("currentPage", index);
            }
        }
        window_->requestActivate();
        ASSERT_TRUE(wait_until_shown(window_));
        testing::wait_until([&] { return window_->isActive(); }, std::chrono::seconds(2));
        page_ = item("settingsPage");
        ASSERT_NE(page_, nullptr);
        ASSERT_TRUE(page_->isVisible());
    }

    // Switches on every feature the window marks as not available yet, to reach its controls.
    void show_features_to_come() {
        auto *features = page_->property("features").value<QObject *>();
        ASSERT_NE(features, nullptr);
        const QMetaObject *meta = features->metaObject();
        for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
            const QMetaProperty property = meta->property(index);
            if (property.metaType().id() == QMetaType::Bool) {
                property.write(features, true);
            }
        }
        features->setProperty("cloudEngines",
                              QVariantList{"groq", "openai", "openrouter", "deepgram", "elevenlabs",
                                           "mistral", "xai", "gemini"});
        settle();
    }

    // Whether the user can reach and use the control: shown and enabled, its parents included.
    bool usable(const char *name) const {
        QQuickItem *control = item(name);
        return control != nullptr && control->isVisible() && control->isEnabled();
    }

    // The "Not available yet" marker of the row or section nearest to the control, when shown.
    QQuickItem *marker_near(const char *name) const {
        for (QQuickItem *holder = item(name); holder != nullptr && holder != page_;
             holder = holder->parentItem()) {
            if (QQuickItem *marker =
                    testing::find_item(holder, QStringLiteral("notAvailableMarker"))) {
                return marker->isVisible() ? marker : nullptr;
            }
        }
        return nullptr;
    }

    QQuickItem *item(const char *name) const {
        return testing::find_item(window_, QString::fromLatin1(name));
    }

    // Scrolls the page so the control is in view, then clicks its middle.
    void click(const char *name) {
        QQuickItem *control = item(name);
        ASSERT_NE(control, nullptr) << name;
        scroll_to(control);
        click_centre(window_, control);
        settle();
    }

    void keys(const char *name, const std::function<void()> &type) {
        QQuickItem *control = item(name);
        ASSERT_NE(control, nullptr) << name;
        scroll_to(control);
        control->forceActiveFocus();
        ASSERT_TRUE(control->hasActiveFocus()) << name;
        type();
        settle();
    }

    void scroll_to(QQuickItem *control) {
        scroll_into_view(page_, control);
        settle();
    }

    static void settle() {
        testing::wait_until([] { return false; }, std::chrono::milliseconds(60));
    }

    Json settings_file() const {
        std::ifstream stream(shell_->settings()->path().toStdString());
        return Json::parse(stream, nullptr, false);
    }

    QQuickWindow *window_ = nullptr;
    QQuickItem *page_ = nullptr;
};

TEST_F(SettingsPageTest, ChangesMadeInTheWindowReachTheSettingsFile) {
    open_settings_page();
    show_features_to_come();

    click("notificationsSwitch");
    click("historySwitch");
    keys("themeChoice", [&] { QTest::keyClick(window_, Qt::Key_Down); });
    keys("engineChoice", [&] { QTest::keyClick(window_, Qt::Key_Down); });
    keys("recentSegmentsLimitSpin", [&] { QTest::keyClick(window_, Qt::Key_Up); });
    keys("proofreadLocalModelField", [&] {
        for (const QChar character : QStringLiteral("  gemma3  ")) {
            QTest::keyClick(window_, character.toLatin1());
        }
        QTest::keyClick(window_, Qt::Key_Return);
    });

    keys("proofreadCustomPromptArea", [&] {
        for (const char character : std::string("Be brief.")) {
            QTest::keyClick(window_, character);
        }
    });
    EXPECT_EQ(settings_file().at("proofread_custom_prompt"), "") << "saved when the field is left";
    item("engineChoice")->forceActiveFocus();
    settle();

    const Json file = settings_file();
    EXPECT_EQ(file.at("proofread_custom_prompt"), "Be brief.");
    EXPECT_EQ(file.at("notifications_enabled"), false);
    EXPECT_EQ(file.at("history_enabled"), true);
    EXPECT_EQ(file.at("theme"), "light");
    EXPECT_EQ(file.at("engine"), "groq");
    EXPECT_EQ(file.at("recent_segments_limit"), 6);
    EXPECT_EQ(file.at("proofread_local_model"), "gemma3");
    EXPECT_EQ(item("proofreadLocalModelField")->property("text").toString(), "gemma3");

    // Controls the user touched still follow the service afterwards.
    SettingsService *settings = shell_->settings();
    settings->setTheme(QStringLiteral("dark"));
    settings->setNotificationsEnabled(true);
    settings->setRecentSegmentsLimit(3);
    settings->setProofreadLocalModel(QStringLiteral("llama3"));
    settle();
    EXPECT_EQ(item("themeChoice")->property("currentText").toString(), "Dark");
    EXPECT_TRUE(item("notificationsSwitch")->property("checked").toBool());
    EXPECT_EQ(item("recentSegmentsLimitSpin")->property("value").toInt(), 3);
    EXPECT_EQ(item("proofreadLocalModelField")->property("text").toString(), "llama3");
}

// The switch writes an entry the session's autostart accepts, starting this very executable in the
// tray, and removes it again.
TEST_F(SettingsPageTest, StartAtLoginWritesAndRemovesTheAutostartEntry) {
    open_settings_page();
    const QString entry =
        QDir(home_.path()).filePath(QStringLiteral("config/autostart/dikto.desktop"));
    ASSERT_EQ(QString::fromStdString(autostart::entry_path().string()), entry);
    EXPECT_FALSE(item("autostartSwitch")->property("checked").toBool());

    click("autostartSwitch");
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(item("autostartSwitch")->property("checked").toBool());
    EXPECT_TRUE(testing::read_text_file(entry).contains(
        QStringLiteral("\nExec=%1 --hidden\n").arg(QCoreApplication::applicationFilePath())));
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validate.waitForFinished(10000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    EXPECT_TRUE(validate.readAll().isEmpty()) << "no hints either";

    click("autostartSwitch");
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(item("autostartSwitch")->property("checked").toBool());
}

TEST_F(SettingsPageTest, OnlySettingsThatTakeEffectCanBeChanged) {
    open_settings_page();
    const QString before = testing::read_text_file(shell_->settings()->path());

    // Controls of features this version has.
    for (const char *name : {"notificationsSwitch",
                             "autostartSwitch",
                             "activeLanguageChoice",
                             "languageHintField",
                             "engineChoice",
                             "streamingSwitch",
                             "audioDeviceChoice",
                             "vadSwitch",
                             "silenceSpin",
                             "soundCuesSwitch",
                             "outputModeChoice",
                             "autoCopySwitch",
                             "hotkeysSwitch",
                             "hotkeyToggleRecorder",
                             "hotkeyPttRecorder",
                             "evdevSwitch",
                             "hotkeysRecheckButton",
                             "autoProofreadChoice",
                             "proofreadCustomPromptArea",
                             "recentSegmentsSwitch",
                             "historySwitch",
                             "usageTrackingSwitch",
                             "showUsageButton",
                             "recordingSaveModeChoice",
                             "recordingFormatChoice",
                             "modelUnloadChoice",
                             "themeChoice",
                             "languageChoice"}) {
        EXPECT_TRUE(usable(name)) << name;
        EXPECT_EQ(marker_near(name), nullptr) << name;
    }
    // A setting of a feature to come is left out, not shown as a dead control, until the
    // feature is there.
    ASSERT_NE(item("sttDeviceChoice"), nullptr);
    EXPECT_FALSE(item("sttDeviceChoice")->isVisible());
    EXPECT_EQ(testing::read_text_file(shell_->settings()->path()), before) << "nothing saved";
    show_features_to_come();
    EXPECT_TRUE(usable("sttDeviceChoice"));
}

TEST_F(SettingsPageTest, ChoiceListsShowTheEntriesOfTheSettingsTable) {
    const std::pair<const char *, std::string_view> boxes[] = {
        {"languageChoice", "language"},
        {"themeChoice", "theme"},
        {"activeLanguageChoice", "active_language"},
        {"engineChoice", "engine"},
        {"sttDeviceChoice", "stt_device"},
        {"outputModeChoice", "output_mode"},
        {"pasteKeyChoice", "paste_key"},
        {"evdevModifierChoice", "evdev_modifier"},
        {"autoProofreadChoice", "auto_proofread_mode"},
        {"proofreadLevelChoice", "proofread_auto_level"},
        {"proofreadProviderChoice", "proofread_cloud_provider"},
        {"recordingSaveModeChoice", "recording_save_mode"},
        {"recordingFormatChoice", "recording_format"},
        {"modelUnloadChoice", "model_unload_after"},
        {"displayCurrencyChoice", "display_currency"},
    };
    open_settings_page();

    QSet<QString> shown;
    for (const auto &[name, key] : boxes) {
        QQuickItem *box = item(name);
        const settings::ChoiceSetting *setting = settings::find_choice_setting(key);
        ASSERT_NE(box, nullptr) << name;
        ASSERT_NE(setting, nullptr) << key;
        shown.insert(QString::fromLatin1(key.data(), key.size()));
        ASSERT_EQ(box->property("count").toInt(), static_cast<int>(setting->choices.size()))
            << name;
        for (int index = 0; index < box->property("count").toInt(); ++index) {
            QVariant value;
            QString text;
            QMetaObject::invokeMethod(box, "valueAt", Q_RETURN_ARG(QVariant, value),
                                      Q_ARG(int, index));
            QMetaObject::invokeMethod(box, "textAt", Q_RETURN_ARG(QString, text),
                                      Q_ARG(int, index));
            EXPECT_EQ(value.toString().toStdString(), setting->choices[index].value) << name;
            EXPECT_EQ(text, QString::fromUtf8(setting->choices[index].label)) << name;
        }
    }
    for (const settings::ChoiceSetting &setting : settings::choice_settings()) {
        if (setting.choices.front().label != nullptr) {
            EXPECT_TRUE(shown.contains(QString::fromLatin1(setting.key.data(), setting.key.size())))
                << setting.key << " has labels but no list on the page is checked";
        }
    }

    const settings::RangeSetting *limit = settings::find_range_setting("recent_segments_limit");
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(item("recentSegmentsLimitSpin")->property("from").toInt(), limit->min);
    EXPECT_EQ(item("recentSegmentsLimitSpin")->property("to").toInt(), limit->max);
}

TEST_F(SettingsPageTest, ACloudEngineIsChosenFromTheOpenList) {
    open_settings_page();
    QQuickItem *engine = item("engineChoice");
    EXPECT_EQ(engine->property("displayText").toString(), "On this computer");

    click("engineChoice");
    auto *popup = engine->property("popup").value<QObject *>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(testing::wait_until([&] { return popup->property("opened").toBool(); }));
    auto *list = popup->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(list, nullptr);
    QQuickItem *groq = nullptr;
    for (QQuickItem *entry : list->property("contentItem").value<QQuickItem *>()->childItems()) {
        if (entry->property("text").toString().startsWith("Groq")) {
            groq = entry;
        }
    }
    ASSERT_NE(groq, nullptr);
    save(window_->grabWindow(), QStringLiteral("settings-engine-choices.png"));
    EXPECT_EQ(groq->property("text").toString(), "Groq");
    EXPECT_TRUE(groq->isEnabled());
    QTest::mouseClick(window_, Qt::LeftButton, {},
                      groq->mapToScene(QPointF(groq->width() / 2, groq->height() / 2)).toPoint());
    settle();
    EXPECT_EQ(shell_->settings()->engine(), "groq");
    EXPECT_EQ(settings_file().at("engine"), "groq");
}

TEST_F(SettingsPageTest, AStoredCloudEngineWithoutAKeyPointsToTheCloudProviders) {
    const QString path = home_.path() + QStringLiteral("/cloud/config.json");
    QDir().mkpath(home_.path() + QStringLiteral("/cloud"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"engine": "deepgram", "onboarding_done": true})");
    file.close();
    SettingsService settings(path);

    open_settings_page(&settings);

    EXPECT_EQ(item("engineChoice")->property("displayText").toString(), "Deepgram");
    // No keyring serves this test, so no key is stored.
    EXPECT_TRUE(usable("openCloudProvidersButton"));
    keys("engineChoice", [&] { QTest::keyClick(window_, Qt::Key_Home); });
    EXPECT_EQ(settings.engine(), "local") << "the user can leave it for the local engine";
    EXPECT_FALSE(item("engineKeyHint")->isVisible()) << "local recognition needs no key";
    shell_.reset();
}

TEST_F(SettingsPageTest, ShortcutsAreRecordedFromKeyPresses) {
    open_settings_page();
    SettingsService *settings = shell_->settings();
    QQuickItem *recorder = item("hotkeyToggleRecorder");
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->property("text").toString(), "Ctrl + Alt + D");

    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *stored;  // the setting afterwards
    };
    // A bare letter would fire while typing and Escape gives up: both keep the old combination.
    const Press presses[] = {
        {Qt::Key_K, Qt::ControlModifier | Qt::AltModifier, "ctrl+alt+k"},
        {Qt::Key_D, Qt::NoModifier, "ctrl+alt+k"},
        {Qt::Key_Escape, Qt::NoModifier, "ctrl+alt+k"},
        {Qt::Key_F9, Qt::NoModifier, "f9"},
        {Qt::Key_Space, Qt::ShiftModifier | Qt::MetaModifier, "shift+super+space"},
    };
    for (const Press &press : presses) {
        if (!recorder->property("recording").toBool()) {
            click("hotkeyToggleRecorder");
        }
        ASSERT_TRUE(recorder->property("recording").toBool());
        QTest::keyClick(window_, press.key, press.modifiers);
        settle();
        EXPECT_EQ(settings->hotkeyToggle(), press.stored) << press.key;
    }
    EXPECT_FALSE(recorder->property("recording").toBool());
    EXPECT_EQ(recorder->property("text").toString(), "Shift + Super + Space");
}

TEST_F(SettingsPageTest, ReadingTheKeyboardDirectlyNeedsConsent) {
    open_settings_page();
    SettingsService *settings = shell_->settings();
    QObject *dialog = testing::find_object(window_, QStringLiteral("evdevConsentDialog"));
    ASSERT_NE(dialog, nullptr);

    click("evdevSwitch");
    ASSERT_TRUE(testing::wait_until([&] { return dialog->property("opened").toBool(); }));
    EXPECT_FALSE(settings->evdevEnabled()) << "on before the user agreed";
    EXPECT_FALSE(item("evdevSwitch")->property("checked").toBool());
    save(window_->grabWindow(), QStringLiteral("settings-evdev-consent.png"));
    auto *allow = qobject_cast<QQuickItem *>(
        testing::find_object(window_, QStringLiteral("evdevConsentAllow")));
    auto *cancel = qobject_cast<QQuickItem *>(
        testing::find_object(window_, QStringLiteral("evdevConsentAllowCancel")));
    ASSERT_NE(allow, nullptr);
    ASSERT_NE(cancel, nullptr);
    // Cancel is the default: highlighted, focused, and what a hasty key press answers.
    EXPECT_TRUE(cancel->property("highlighted").toBool());
    EXPECT_FALSE(allow->property("highlighted").toBool());
    ASSERT_TRUE(testing::wait_until([&] { return cancel->hasActiveFocus(); }));
    QTest::keyClick(window_, Qt::Key_Space);
    ASSERT_TRUE(testing::wait_until([&] { return !dialog->property("opened").toBool(); }));
    EXPECT_FALSE(settings->evdevEnabled()) << "a key press allowed reading every key";

    click("evdevSwitch");
    ASSERT_TRUE(testing::wait_until([&] { return dialog->property("opened").toBool(); }));
    click_centre(window_, allow);
    ASSERT_TRUE(testing::wait_until([&] { return settings->evdevEnabled(); }));
    EXPECT_TRUE(item("evdevSwitch")->property("checked").toBool());

    click("evdevSwitch");
    EXPECT_FALSE(settings->evdevEnabled()) << "turning it off asks nothing";
}

TEST_F(SettingsPageTest, MacOSPermissionRowsShowOnlyInAMacOSBuild) {
    open_settings_page();
    ASSERT_NE(item("inputMonitoringPermission"), nullptr);
    EXPECT_FALSE(item("inputMonitoringPermission")->isVisible()) << "not on Linux";

    qmlContext(window_)->engine()->rootContext()->setContextProperty(QStringLiteral("platformName"),
                                                                     QStringLiteral("macos"));
    settle();
    EXPECT_TRUE(usable("inputMonitoringPermissionRequest"));
    EXPECT_EQ(item("inputMonitoringPermissionState")->property("text").toString(), "Not allowed")
        << "no macOS backend reports it allowed";
    click("inputMonitoringPermissionRequest");

    const QVariantList navigation = window_->property("navigation").toList();
    for (int index = 0; index < navigation.size(); ++index) {
        if (navigation[index].toMap().value("title") == QLatin1String("Text output")) {
            window_->setProperty("currentPage", index);
        }
    }
    ASSERT_TRUE(testing::wait_until([&] { return item("accessibilityPermission") != nullptr; }));
    EXPECT_TRUE(item("accessibilityPermission")->isVisible());
    EXPECT_EQ(item("accessibilityPermissionState")->property("text").toString(), "Not allowed");
}

TEST_F(SettingsPageTest, ControlsFollowChangesMadeElsewhere) {
    open_settings_page();
    show_features_to_come();
    SettingsService *settings = shell_->settings();

    settings->setProperty("outputMode", QStringLiteral("in_app"));
    settings->setProperty("vadEnabled", false);
    settings->setProperty("hotkeyToggle", QStringLiteral("super+h"));
    settle();

    EXPECT_EQ(item("outputModeChoice")->property("currentText").toString(),
              "Put it in Dikto's editor");
    EXPECT_FALSE(item("vadSwitch")->property("checked").toBool());
    EXPECT_EQ(item("hotkeyToggleRecorder")->property("text").toString(), "Super + H");
}

TEST_F(SettingsPageTest, ShowsAnInjectedSettingsService) {
    const QString path = home_.path() + QStringLiteral("/elsewhere/config.json");
    QDir().mkpath(home_.path() + QStringLiteral("/elsewhere"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"theme": "dark", "recent_segments_limit": 12, "onboarding_done": true})");
    file.close();
    SettingsService settings(path);

    open_settings_page(&settings);
    show_features_to_come();

    EXPECT_EQ(shell_->settings(), &settings);
    EXPECT_EQ(item("themeChoice")->property("currentText").toString(), "Dark");
    EXPECT_EQ(item("recentSegmentsLimitSpin")->property("value").toInt(), 12);
    shell_.reset();
}

TEST_F(SettingsPageTest, AFailedSaveShowsANotice) {
    open_settings_page();
    const std::filesystem::path blocker =
        std::filesystem::path(shell_->settings()->path().toStdString() + ".tmp") / "occupied";
    std::filesystem::create_directories(blocker);
    QQuickItem *notice = testing::find_item(window_, QStringLiteral("saveFailedNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());

    click("soundCuesSwitch");

    EXPECT_FALSE(shell_->settings()->soundCues()) << "the change stays in memory";
    EXPECT_TRUE(notice->isVisible());
    save(window_->grabWindow(), QStringLiteral("settings-save-failed.png"));
}

TEST_F(SettingsPageTest, AnAppearanceChosenInTheWindowRecoloursItAtOnce) {
    open_settings_page();
    settle();
    const auto corner = [&] {
        const QImage image = window_->grabWindow();
        return QColor(image.pixel(image.width() - 3, image.height() - 3));
    };
    ASSERT_EQ(corner(), QColor("#f4f7f5"));

    // "System", "Light", "Dark" in that order, from the default "System" on a light desktop.
    keys("themeChoice", [&] {
        QTest::keyClick(window_, Qt::Key_Down);
        QTest::keyClick(window_, Qt::Key_Down);
    });
    EXPECT_EQ(shell_->settings()->theme(), "dark");
    EXPECT_EQ(corner(), QColor("#1a1e1c"));
    save(window_->grabWindow(), QStringLiteral("settings-chosen-dark.png"));

    // Back to "System" on a dark desktop: still dark; then the desktop turns light.
    QApplication::setPalette(dark_palette());
    keys("themeChoice", [&] {
        QTest::keyClick(window_, Qt::Key_Up);
        QTest::keyClick(window_, Qt::Key_Up);
    });
    EXPECT_EQ(shell_->settings()->theme(), "system");
    EXPECT_EQ(corner(), QColor("#1a1e1c"));
    QApplication::setPalette(QPalette());
    settle();
    EXPECT_EQ(corner(), QColor("#f4f7f5"));
}

TEST_F(SettingsPageTest, ALanguageChosenInTheWindowTranslatesItAtOnce) {
    open_settings_page();
    const auto section_title = [&] { return item("generalSection")->property("title").toString(); };
    ASSERT_EQ(section_title(), "General");

    // "Same as the system", "English", "Svenska" in that order.
    keys("languageChoice", [&] {
        QTest::keyClick(window_, Qt::Key_Down);
        QTest::keyClick(window_, Qt::Key_Down);
    });
    EXPECT_EQ(shell_->settings()->language(), "sv");
    EXPECT_EQ(section_title(), "Allmänt");
    EXPECT_EQ(item("languageChoice")->property("displayText").toString(), "Svenska");
    EXPECT_EQ(item("themeChoice")->property("displayText").toString(), "Samma som systemet");
    EXPECT_EQ(item("pasteKeyChoice")->property("displayText").toString(), "Automatiskt");
    scroll_to(item("pasteKeyChoice"));
    save(window_->grabWindow(), QStringLiteral("settings-output-sv-light.png"));
    // How long automatic proofreading may hold a dictation, in the window's own words.
    scroll_to(item("autoProofreadChoice"));
    EXPECT_TRUE(item("autoProofreadRow")
                    ->property("description")
                    .toString()
                    .contains(QStringLiteral("högst 5 s plus 3 s per 100 tecken")));
    save(window_->grabWindow(), QStringLiteral("settings-proofreading-sv-light.png"));
    EXPECT_EQ(item("settingsPage"), page_) << "the pages, and what is typed in them, stay";

    keys("languageChoice", [&] { QTest::keyClick(window_, Qt::Key_Up); });
    EXPECT_EQ(shell_->settings()->language(), "en");
    EXPECT_EQ(section_title(), "General");
    EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
}

TEST_F(SettingsPageTest, LooksFinishedInTheLightPalette) {
    open_settings_page();
    settle();
    const QImage top = window_->grabWindow();
    scroll_to(item("shortcutsSection"));
    const QImage lower = window_->grabWindow();
    save(top, QStringLiteral("settings-light.png"));
    save(lower, QStringLiteral("settings-light-shortcuts.png"));
    scroll_to(item("pasteKeyChoice"));
    save(window_->grabWindow(), QStringLiteral("settings-light-output.png"));
    scroll_to(item("usageSection"));
    save(window_->grabWindow(), QStringLiteral("settings-light-features-to-come.png"));

    EXPECT_GT(distinct_colours(top), 20);
    EXPECT_EQ(QColor(top.pixel(top.width() - 3, top.height() - 3)), QColor("#f4f7f5"));
}

TEST_F(SettingsPageTest, LooksFinishedInTheDarkPalette) {
    QApplication::setPalette(dark_palette());
    open_settings_page();
    settle();
    const QImage top = window_->grabWindow();
    scroll_to(item("historySection"));
    const QImage lower = window_->grabWindow();
    save(top, QStringLiteral("settings-dark.png"));
    save(lower, QStringLiteral("settings-dark-features-to-come.png"));
    scroll_to(item("pasteKeyChoice"));
    save(window_->grabWindow(), QStringLiteral("settings-dark-output.png"));

    EXPECT_GT(distinct_colours(top), 20);
    EXPECT_EQ(QColor(top.pixel(top.width() - 3, top.height() - 3)), QColor("#1a1e1c"));
}

}  // namespace
}  // namespace dikto::app
