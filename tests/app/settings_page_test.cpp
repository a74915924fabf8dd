#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPalette>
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

    QQuickItem *item(const char *name) const {
        return testing::find_item(window_, QString::fromLatin1(name));
    }

    // Scrolls the page so the control is in view, then clicks its middle.
    void click(const char *name) {
        QQuickItem *control = item(name);
        ASSERT_NE(control, nullptr) << name;
        scroll_to(control);
        const QPointF centre =
            control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        QTest::mouseClick(window_, Qt::LeftButton, {}, centre.toPoint());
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
        const qreal y =
            control->mapToItem(page_->property("contentItem").value<QQuickItem *>(), QPointF(0, 0))
                .y();
        const qreal max_y = page_->property("contentHeight").toReal() - page_->height();
        page_->setProperty("contentY", std::clamp(y - page_->height() / 3, 0.0, max_y));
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

TEST_F(SettingsPageTest, ControlsFollowChangesMadeElsewhere) {
    open_settings_page();
    SettingsService *settings = shell_->settings();

    settings->setProperty("outputMode", QStringLiteral("in_app"));
    settings->setProperty("vadEnabled", false);
    settings->setProperty("hotkeyToggle", QStringLiteral("meta+h"));
    settle();

    EXPECT_EQ(item("outputModeChoice")->property("currentText").toString(),
              "Put it in Dikto's editor");
    EXPECT_FALSE(item("vadSwitch")->property("checked").toBool());
    EXPECT_EQ(item("hotkeyToggleField")->property("text").toString(), "meta+h");
}

TEST_F(SettingsPageTest, ShowsAnInjectedSettingsService) {
    const QString path = home_.path() + QStringLiteral("/elsewhere/config.json");
    QDir().mkpath(home_.path() + QStringLiteral("/elsewhere"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"theme": "dark", "recent_segments_limit": 12})");
    file.close();
    SettingsService settings(path);

    open_settings_page(&settings);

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

TEST_F(SettingsPageTest, LooksFinishedInTheLightPalette) {
    open_settings_page();
    settle();
    const QImage top = window_->grabWindow();
    scroll_to(item("shortcutsSection"));
    const QImage lower = window_->grabWindow();
    save(top, QStringLiteral("settings-light.png"));
    save(lower, QStringLiteral("settings-light-shortcuts.png"));
    scroll_to(item("proofreadCustomPromptArea"));
    save(window_->grabWindow(), QStringLiteral("settings-light-proofreading.png"));

    EXPECT_GT(distinct_colours(top), 20);
    EXPECT_EQ(QColor(top.pixel(top.width() - 3, top.height() - 3)), QColor("#f4f7f5"));
}

TEST_F(SettingsPageTest, LooksFinishedInTheDarkPalette) {
    QApplication::setPalette(dark_palette());
    open_settings_page();
    settle();
    const QImage top = window_->grabWindow();
    scroll_to(item("privacySection"));
    const QImage lower = window_->grabWindow();
    save(top, QStringLiteral("settings-dark.png"));
    save(lower, QStringLiteral("settings-dark-privacy.png"));

    EXPECT_GT(distinct_colours(top), 20);
    EXPECT_EQ(QColor(top.pixel(top.width() - 3, top.height() - 3)), QColor("#1a1e1c"));
}

}  // namespace
}  // namespace dikto::app
