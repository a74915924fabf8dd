// SPDX-License-Identifier: MIT
#include <QtQuickTest/quicktest.h>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "app/dikto_shell.h"
#include "app/model_services.h"
#include "core/history/history_controller.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/settings/settings_file.h"
#include "core/usage/usage_tracker.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/window_test.h"

namespace dikto::app {
namespace {

const QString INSTALLED_MODEL = QStringLiteral("whisper-small-ggml-q5");

// The window as a user who has used Dikto for a while sees it, in the real catalogue and a clean
// home: the pictures of the README (scripts/update-screenshots.sh copies them into docs/). Each
// page must show its content without a QML warning in both appearances.
class ReadmeScreenshotsTest : public testing::WindowTest {
protected:
    void write_settings(const QString &theme, bool first_run) {
        settings::Settings settings;
        settings.onboarding_done = !first_run;
        settings.language = "en";
        settings.active_language = "en";
        settings.theme = theme.toStdString();
        settings.history_enabled = true;
        settings.sound_cues = false;
        settings.display_currency = "USD";
        settings.usage_tracking_enabled = true;
        settings::save_settings(settings, settings::default_config_path());
    }

    // A downloaded model, as far as the application can tell without reading it: a file of the
    // catalogue's size (sparse) and its install record.
    static void install_model() {
        const auto model = models::load_catalog().by_id(INSTALLED_MODEL);
        ASSERT_TRUE(model.has_value());
        const QString directory = models::models_dir();
        QDir().mkpath(directory);
        QFile file(models::model_path(*model, directory));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(model->size_bytes));
        file.close();
        models::record_install(*model, directory);
    }

    ModelSources sources() const {
        ModelSources sources;
        sources.onboarding_inputs = [] {
            return OnboardingInputs{models::load_catalog(), 16.0, QStringLiteral("none"),
                                    QStringLiteral("en")};
        };
        return sources;
    }

    void open(const QString &theme, bool first_run) {
        shell_.reset();
        write_settings(theme, first_run);
        shell_ = std::make_unique<DiktoShell>(*qApp, nullptr, false, sources());
        window_ = shell_->window();
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(wait_until_shown(window_));
        settle();
    }

    void show(const QString &source) {
        QMetaObject::invokeMethod(window_, "showPage", Q_ARG(QVariant, source));
        settle();
    }

    QQuickItem *item(const QString &name) const { return testing::find_item(window_, name); }

    void settle() const {
        QQuickTest::qWaitForPolish(window_);
        testing::wait_until([] { return false; }, std::chrono::milliseconds(400));
    }

    void shoot(const QString &name, const QString &theme) {
        settle();
        save(window_->grabWindow(), QStringLiteral("readme-%1-%2.png").arg(name, theme));
        EXPECT_TRUE(testing::qml_warnings().isEmpty())
            << name.toStdString() << ": " << testing::qml_warnings().join('\n').toStdString();
    }

    QQuickWindow *window_ = nullptr;
};

TEST_F(ReadmeScreenshotsTest, ThePagesOfSomeoneWhoDictates) {
    install_model();
    for (const QString theme : {"light", "dark"}) {
        SCOPED_TRACE(theme.toStdString());

        open(theme, true);
        QQuickItem *next = item("guideContinue");
        ASSERT_NE(next, nullptr);
        click_centre(window_, next);
        ASSERT_TRUE(testing::wait_until([&] { return item("guideModelName") != nullptr; }));
        shoot("first-run", theme);

        open(theme, false);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        if (theme == "light") {
            usage::UsageTracker *usage = shell_->usage_tracker();
            ASSERT_NE(usage, nullptr);
            usage->record("local", INSTALLED_MODEL, 14 * 60'000, 0, 0, 0, now.addDays(-1));
            usage->record("groq", "whisper-large-v3-turbo", 6 * 60'000, 0, 0, std::nullopt,
                          now.addDays(-1));
            usage->record("anthropic", "proofread:claude-haiku-4-5", 0, 2400, 1800,
                          std::nullopt, now.addDays(-2));
            for (const char *text :
                 {"Remind me to send the quarterly figures to Anna before Friday.",
                  "The workshop moves to Thursday at ten, in the large meeting room.",
                  "Thanks for the quick reply. I will look at the draft tonight and send my "
                  "comments tomorrow morning."}) {
                shell_->history()->record(QString::fromUtf8(text), QStringLiteral("Whisper Small"));
            }
        }
        item("editor")->setProperty(
            "text", QStringLiteral("Thanks for the quick reply. I will look at the draft tonight.\n"
                                   "The workshop moves to Thursday at ten, in the large meeting "
                                   "room."));
        shoot("main-window", theme);
        scroll_into_view(item("dictationPage"), item("audioFilesCard"));
        shoot("audio-files", theme);

        show(QStringLiteral("pages/ModelsPage.qml"));
        ASSERT_TRUE(testing::wait_until([&] { return item("languageModelsCard") != nullptr; }));
        shoot("models", theme);

        show(QStringLiteral("pages/HistoryPage.qml"));
        ASSERT_TRUE(testing::wait_until([&] { return item("historyRow_2") != nullptr; }));
        shoot("history", theme);

        show(QStringLiteral("pages/SettingsPage.qml"));
        QQuickItem *settings_page = item("settingsPage");
        ASSERT_NE(settings_page, nullptr);
        scroll_into_view(settings_page, item("shortcutsSection"));
        shoot("shortcuts", theme);
        scroll_into_view(settings_page, item("outputSection"));
        shoot("output-settings", theme);

        QQuickItem *show_usage = item("showUsageButton");
        ASSERT_NE(show_usage, nullptr);
        scroll_into_view(settings_page, show_usage);
        settle();
        click_centre(window_, show_usage);
        ASSERT_TRUE(testing::wait_until([&] {
            QQuickItem *row = item("usageRow_0");
            return row != nullptr && row->isVisible();
        }));
        shoot("usage", theme);
    }
}

}  // namespace
}  // namespace dikto::app
