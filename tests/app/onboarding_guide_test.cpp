// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "app/dikto_shell.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_service.h"
#include "served_model.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/window_test.h"

namespace dikto::app {
namespace {

using testing::ServedModel;

// A first run of the real window: empty settings, and the recommended model served from the
// loopback server.
class OnboardingGuideTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QFile::remove(QString::fromStdString(settings::default_config_path().string()));
        model_ = std::make_unique<ServedModel>();
    }

    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_TRUE(testing::qml_warnings().isEmpty())
            << testing::qml_warnings().join('\n').toStdString();
    }

    void open_window() {
        shell_ = std::make_unique<DiktoShell>(*qApp, nullptr, false, model_->sources());
        window_ = shell_->window();
        ASSERT_NE(window_, nullptr);
        window_->requestActivate();
        ASSERT_TRUE(wait_until_shown(window_));
        ASSERT_TRUE(testing::wait_until([&] { return item("onboardingGuide") != nullptr; }));
        settle();
    }

    QQuickItem *item(const char *name) const {
        return testing::find_item(window_, QString::fromLatin1(name));
    }

    bool shown(const char *name) const {
        const QQuickItem *found = item(name);
        return found != nullptr && found->isVisible();
    }

    void click(const char *name) {
        QQuickItem *control = item(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(control->isVisible()) << name;
        click_centre(window_, control);
        settle();
    }

    static void settle() {
        testing::wait_until([] { return false; }, std::chrono::milliseconds(150));
    }

    void screenshot(const QString &name) { save(window_->grabWindow(), name + ".png"); }

    bool wait_shown(const char *name) {
        return testing::wait_until([&] { return shown(name); }, std::chrono::seconds(30));
    }

    std::unique_ptr<ServedModel> model_;
    QQuickWindow *window_ = nullptr;
};

TEST_F(OnboardingGuideTest, AFirstRunDownloadsTheRecommendationAndLandsOnTheDictationPage) {
    open_window();
    SettingsService *settings = shell_->settings();
    screenshot("guide-1-language");

    click("guideLanguage_en");
    click("guideContinue");
    EXPECT_EQ(settings->language(), "en");
    EXPECT_EQ(settings->activeLanguage(), "en");
    EXPECT_EQ(item("guideModelName")->property("text").toString(), ServedModel::NAME);
    EXPECT_EQ(item("guideDictationLanguage")->property("text").toString(),
              "You will dictate in English.");
    screenshot("guide-2-model");

    click("guideDownload");
    ASSERT_TRUE(wait_shown("guideFinish"));
    EXPECT_EQ(item("guideDownloadTitle")->property("text").toString(), "All set");
    screenshot("guide-3-done");

    click("guideFinish");
    ASSERT_TRUE(testing::wait_until([&] { return item("onboardingGuide") == nullptr; }));
    settle();
    EXPECT_TRUE(settings->onboardingDone());
    EXPECT_EQ(window_->property("currentPage").toInt(), 0);
    EXPECT_EQ(settings->language_model_for(QStringLiteral("en")), ServedModel::ID);
    ASSERT_TRUE(testing::wait_until([&] {
        const QQuickItem *label = item("modelLabel");
        return label != nullptr && label->isVisible() &&
               label->property("text").toString() == QStringLiteral("Model: ") + ServedModel::NAME;
    }));
    screenshot("guide-4-dictation");
}

TEST_F(OnboardingGuideTest, AFailedDownloadSaysWhyAndTheRetrySucceeds) {
    QApplication::setPalette(testing::dark_palette());
    model_->serve_corrupted();
    open_window();
    click("guideContinue");
    screenshot("guide-2-model-dark");

    click("guideDownload");
    ASSERT_TRUE(wait_shown("guideRetry"));
    EXPECT_EQ(item("guideDownloadTitle")->property("text").toString(), "The download failed");
    EXPECT_TRUE(shell_->settings()->language_model_for(QStringLiteral("en")).isEmpty());
    screenshot("guide-3-failed-dark");

    // Back leads to the recommendation, whose Download tries again.
    click("guideBack");
    ASSERT_TRUE(wait_shown("guideDownload"));
    click("guideDownload");
    ASSERT_TRUE(wait_shown("guideRetry"));

    model_->serve_intact();
    click("guideRetry");
    ASSERT_TRUE(wait_shown("guideFinish"));
    EXPECT_EQ(shell_->settings()->language_model_for(QStringLiteral("en")), ServedModel::ID);
    EXPECT_FALSE(shell_->settings()->onboardingDone());
}

}  // namespace
}  // namespace dikto::app
