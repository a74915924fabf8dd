// SPDX-License-Identifier: MIT
#include <QtQuickTest/quicktest.h>
#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/dikto_shell.h"
#include "core/dictation/dictation_service.h"
#include "core/dictation/finalization_pipeline.h"
#include "core/history/history_controller.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/paths/user_dirs.h"
#include "core/settings/settings_file.h"
#include "core/state/app_controller.h"
#include "core/usage/usage_tracker.h"
#include "service_server.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"
#include "tests/support/window_test.h"
#include "whisper_test_model.h"

namespace dikto::app {
namespace {

using testing::ServiceServer;

const QString MODEL_ID = QStringLiteral("test-tiny");

// The whole road of a dictation's records: spoken into a microphone with history and usage
// tracking on, kept in the history, counted as usage, and shown in the window, priced in kronor
// at the rate a loopback exchange-rate service gives.
class RecordsRoadTest : public testing::WindowTest {
protected:
    static void SetUpTestSuite() {
        WindowTest::SetUpTestSuite();
        microphone_ = new testing::VirtualMicrophone();
    }
    static void TearDownTestSuite() {
        delete microphone_;
        microphone_ = nullptr;
    }

    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(microphone_->running()) << microphone_->error().toStdString();
        settings::Settings settings;
        settings.onboarding_done = true;
        settings.sound_cues = false;
        settings.history_enabled = true;
        settings.usage_tracking_enabled = true;
        settings.display_currency = "SEK";
        settings::save_settings(settings, settings::default_config_path());
        testing::install_random_test_model(models::models_dir(), models::user_catalog_path(),
                                           MODEL_ID, testing::ModelShape::Miniature);
        // The user prices the local model, so that its usage has a cost to convert.
        QFile prices(QString::fromStdString((paths::config_dir() / "pricing.user.json").string()));
        ASSERT_TRUE(prices.open(QIODevice::WriteOnly));
        prices.write(
            R"({"providers": {"local": {"test-tiny": {"audio_uusd_per_hour": 36000000}}}})");
        prices.close();
        rates_.reply("/v1/latest", {200,
                                    {R"({"amount": 1.0, "base": "USD", "date": "2026-12-14", )"
                                     R"("rates": {"EUR": 0.95, "SEK": 10.5}})"},
                                    false});
    }

    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_TRUE(testing::qml_warnings().isEmpty())
            << testing::qml_warnings().join('\n').toStdString();
    }

    void open_window() {
        shell_ = std::make_unique<DiktoShell>(
            *qApp, nullptr, false, ModelSources{},
            proofread::ProofreadController::ProviderFactory{},
            cloudproviders::ConnectionTestFactory{},
            usage::RateSources{rates_.base_url(), ServiceServer::refusing_base_url()});
        window_ = shell_->window();
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(wait_until_shown(window_));
    }

    void show_page(const QString &title) {
        const QVariantList navigation = window_->property("navigation").toList();
        for (int index = 0; index < navigation.size(); ++index) {
            if (navigation[index].toMap().value("title") == title) {
                window_->setProperty("currentPage", index);
            }
        }
        settle();
    }

    // Items of the pages and of the dialogs over them.
    QQuickItem *item(const QString &name) const {
        QQuickItem *root = window_->contentItem();
        while (root->parentItem() != nullptr) {
            root = root->parentItem();
        }
        return testing::find_item(root, name);
    }

    QString text_of(QQuickItem *parent, const QString &name) const {
        QQuickItem *found = testing::find_item(parent, name);
        return found != nullptr ? found->property("text").toString() : QString();
    }

    void settle() {
        QQuickTest::qWaitForPolish(window_);
        testing::wait_until([] { return false; }, std::chrono::milliseconds(150));
    }

    QString speech_clip() {
        const testing::WavAudio speech = testing::read_wav(testing::jfk_wav_path());
        const std::vector<float> clip(speech.samples.begin(),
                                      speech.samples.begin() + 2 * speech.sample_rate);
        const QString path = home_.path() + QStringLiteral("/clip.wav");
        testing::write_wav(path, clip, speech.sample_rate);
        return path;
    }

    // From the settings page, as a user opens it.
    void open_usage_dialog() {
        show_page(QStringLiteral("Settings"));
        QQuickItem *show_usage = item(QStringLiteral("showUsageButton"));
        ASSERT_NE(show_usage, nullptr);
        scroll_into_view(item(QStringLiteral("settingsPage")), show_usage);
        settle();
        click_centre(window_, show_usage);
        // The day's rates are fetched apart; the dialog is read once they are in.
        ASSERT_TRUE(testing::wait_until([&] {
            QQuickItem *row = item(QStringLiteral("usageRow_0"));
            return row != nullptr && row->isVisible() &&
                   !shell_->usage_dashboard()->ratesUpdating();
        }));
        settle();
    }

    static inline testing::VirtualMicrophone *microphone_ = nullptr;
    ServiceServer rates_;
    QQuickWindow *window_ = nullptr;
};

TEST_F(RecordsRoadTest, ADictationIsKeptInTheHistoryAndCountedInTheUsageDialog) {
    open_window();
    QSignalSpy finals(shell_->finalization(), &FinalizationPipeline::finalText);

    shell_->handleVerb(QStringLiteral("start"));
    ASSERT_EQ(shell_->controller()->state(), "listening");
    ASSERT_TRUE(microphone_->play(speech_clip()));
    shell_->handleVerb(QStringLiteral("stop"));
    ASSERT_TRUE(testing::wait_until([&] { return finals.count() == 1; }, std::chrono::seconds(60)));
    const QString text = finals.at(0).at(0).toString();
    ASSERT_FALSE(text.isEmpty());

    const std::vector<usage::UsageRow> used = shell_->usage_tracker()->daily_summary();
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].provider, "local");
    EXPECT_EQ(used[0].model, MODEL_ID);
    EXPECT_EQ(used[0].events, 1);
    EXPECT_EQ(used[0].audio_ms,
              static_cast<std::int64_t>(shell_->dictation()->last_recording().size()) / 16);

    show_page(QStringLiteral("History"));
    ASSERT_TRUE(testing::wait_until([&] { return item(QStringLiteral("historyRow_0")); }));
    QQuickItem *entry = item(QStringLiteral("historyRow_0"));
    EXPECT_EQ(text_of(entry, QStringLiteral("historyRowText")), text);
    EXPECT_TRUE(text_of(entry, QStringLiteral("historyRowDetails")).endsWith(" UTC · Test Tiny"));
    EXPECT_EQ(item(QStringLiteral("historyRow_1")), nullptr);
    save(window_->grabWindow(), QStringLiteral("history-light.png"));

    open_usage_dialog();
    QQuickItem *row = item(QStringLiteral("usageRow_0"));
    const QString cost = text_of(row, QStringLiteral("usageRowCost"));
    EXPECT_TRUE(cost.startsWith(QStringLiteral("≈ ")) && cost.endsWith(QStringLiteral(" SEK")))
        << cost.toStdString();
    EXPECT_TRUE(item(QStringLiteral("usageTotal"))->property("text").toString().contains(cost))
        << "one row: the total is that row's estimate";
    EXPECT_TRUE(
        item(QStringLiteral("usageRateNote"))->property("text").toString().contains("2026-12-14"));
    save(window_->grabWindow(), QStringLiteral("usage-light.png"));

    // The same records after a restart, on a dark desktop.
    shell_.reset();
    QApplication::setPalette(testing::dark_palette());
    open_window();
    show_page(QStringLiteral("History"));
    ASSERT_TRUE(testing::wait_until([&] { return item(QStringLiteral("historyRow_0")); }));
    save(window_->grabWindow(), QStringLiteral("history-dark.png"));
    open_usage_dialog();
    EXPECT_EQ(text_of(item(QStringLiteral("usageRow_0")), QStringLiteral("usageRowCost")), cost);
    save(window_->grabWindow(), QStringLiteral("usage-dark.png"));
    EXPECT_EQ(rates_.received().size(), 1u) << "the day's rates are fetched once and cached";

    // A record that cannot be read is shown as the error it is, never as a zero total.
    shell_->usage_tracker()->close();
    shell_->usage_dashboard()->refresh();
    settle();
    QQuickItem *problem = item(QStringLiteral("usageProblem"));
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_TRUE(problem->property("text").toString().startsWith(
        QStringLiteral("The usage record could not be read: ")));
    EXPECT_EQ(item(QStringLiteral("usageTotal"))->opacity(), 0.0);
    EXPECT_FALSE(item(QStringLiteral("usageEmptyLabel"))->isVisible()) << "not \"nothing\"";
    save(window_->grabWindow(), QStringLiteral("usage-unreadable-dark.png"));
}

// A recording under way shows its Cancel button, and Esc anywhere in the window ends it without
// text; the recording stays for "Save recording…".
TEST_F(RecordsRoadTest, EscapeCancelsTheRecordingAndKeepsItForSaving) {
    open_window();
    show_page(QStringLiteral("Dictation"));
    QSignalSpy finals(shell_->finalization(), &FinalizationPipeline::finalText);
    QQuickItem *cancel = item(QStringLiteral("cancelButton"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->isVisible());

    shell_->handleVerb(QStringLiteral("start"));
    ASSERT_TRUE(microphone_->play(speech_clip()));
    settle();
    EXPECT_TRUE(cancel->isVisible());
    save(window_->grabWindow(), QStringLiteral("dictation-listening-light.png"));
    window_->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    QTest::keyClick(window_, Qt::Key_Escape);
    settle();

    EXPECT_EQ(shell_->controller()->state(), "idle");
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_TRUE(shell_->dictation()->hasLastRecording());
    testing::wait_until([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(finals.count(), 0);
}

}  // namespace
}  // namespace dikto::app
