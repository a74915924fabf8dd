#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"
#include "tray/language_rotation.h"
#include "tray/tray_icon.h"

namespace dikto {
namespace {

struct RotationCase {
    QStringList models;  // languages with a model
    QString active;
    QString next;
};

TEST(LanguageRotationTest, NextLanguageFollowsTheLanguagesWithModels) {
    const RotationCase cases[] = {
        {{}, "sv", "en"},
        {{}, "en", "sv"},
        {{}, "", "en"},
        {{"sv"}, "sv", "sv"},
        {{"sv", "en", "ml"}, "ml", "sv"},
        {{"sv", "en", "ml"}, "en", "ml"},
        {{"sv", "en"}, "ml", "sv"},
    };
    for (const auto &test_case : cases) {
        const QStringList available = available_languages([&](const QString &code) {
            return test_case.models.contains(code) ? QStringLiteral("model") : QString();
        });
        EXPECT_EQ(next_language(test_case.active, available), test_case.next)
            << test_case.models.join(',').toStdString() << " / " << test_case.active.toStdString();
    }
}

class TrayIconTest : public ::testing::Test {
protected:
    testing::TempHome home_;
    SettingsService settings_{home_.path() + QStringLiteral("/config.json")};
    AppController controller_;
};

struct MenuCase {
    QStringList models;
    QString active;
    bool language_visible;
    QString language_text;
    QString tooltip;
};

TEST_F(TrayIconTest, LanguageEntryAndTooltip) {
    const MenuCase cases[] = {
        {{}, "sv", true, "Language: Svenska — switch to English", "Dikto — Idle · Svenska"},
        {{"sv"}, "sv", false, "", "Dikto — Idle · Svenska"},
        {{"sv", "en"},
         "ml",
         true,
         "Language: Multilingual — switch to Svenska",
         "Dikto — Idle · Multilingual"},
    };
    for (const auto &test_case : cases) {
        for (const QString code : {"sv", "en", "ml"}) {
            settings_.set_language_model(code, test_case.models.contains(code) ? "m-" + code : "");
        }
        settings_.setActiveLanguage(test_case.active);
        TrayIcon tray(&controller_, {}, &settings_);

        EXPECT_EQ(tray.language_action()->isVisible(), test_case.language_visible);
        if (test_case.language_visible) {
            EXPECT_EQ(tray.language_action()->text(), test_case.language_text);
        }
        EXPECT_EQ(tray.toolTip(), test_case.tooltip);
    }
}

TEST_F(TrayIconTest, LanguageEntrySwitchesTheDictationLanguage) {
    settings_.setActiveLanguage(QStringLiteral("sv"));
    TrayIcon tray(&controller_, {}, &settings_);
    tray.language_action()->trigger();
    EXPECT_EQ(settings_.active_language_value(), "en");
    EXPECT_EQ(tray.toolTip(), "Dikto — Idle · English");
}

TEST_F(TrayIconTest, MenuFollowsTheStateAndPulsesWhileListening) {
    TrayIcon tray(&controller_, {}, &settings_);
    EXPECT_EQ(tray.toggle_action()->text(), "Start dictation");
    EXPECT_FALSE(tray.pulsing());

    tray.toggle_action()->trigger();
    EXPECT_EQ(controller_.state(), "listening");
    EXPECT_EQ(tray.toggle_action()->text(), "Stop dictation");
    EXPECT_EQ(tray.state_action()->text(), "Listening");
    EXPECT_TRUE(tray.pulsing());

    controller_.startTranscribing();
    EXPECT_FALSE(tray.pulsing());
    EXPECT_EQ(tray.state_action()->text(), "Transcribing");
}

TEST_F(TrayIconTest, ShowAndQuitEntriesAskTheShell) {
    TrayIcon tray(&controller_);
    QSignalSpy show(&tray, &TrayIcon::showWindowRequested);
    QSignalSpy quit(&tray, &TrayIcon::quitRequested);
    const auto actions = tray.menu()->actions();
    for (QAction *action : actions) {
        if (action->text() == "Show window" || action->text() == "Quit") {
            action->trigger();
        }
    }
    EXPECT_EQ(show.count(), 1);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_FALSE(tray.language_action()->isVisible()) << "no settings, no language entry";
    EXPECT_EQ(tray.toolTip(), "Dikto — Idle");
}

TEST_F(TrayIconTest, TheLatestFailedRecordingCanBeTriedAgainFromTheMenu) {
    TrayIcon tray(&controller_);
    QSignalSpy retry(&tray, &TrayIcon::retryRecordingRequested);
    EXPECT_FALSE(tray.retry_action()->isVisible());
    tray.show_failed_recording(QStringLiteral("20261218-093005250-1a2b3c4d"));
    ASSERT_TRUE(tray.retry_action()->isVisible());
    EXPECT_EQ(tray.retry_action()->text(), "Transcribe the failed recording again");
    tray.retry_action()->trigger();
    ASSERT_EQ(retry.count(), 1);
    EXPECT_EQ(retry.front().at(0).toString(), "20261218-093005250-1a2b3c4d");
    tray.show_failed_recording({});
    EXPECT_FALSE(tray.retry_action()->isVisible());
}

TEST_F(TrayIconTest, TooltipShowsTheRunningDictationsTextUntilItEnds) {
    TrayIcon tray(&controller_);
    tray.show_live_text(QStringLiteral("left over"));
    EXPECT_EQ(tray.toolTip(), "Dikto — Idle") << "no dictation, no text";

    controller_.startListening();
    tray.show_live_text(QStringLiteral("hello world"));
    EXPECT_EQ(tray.toolTip(), "Dikto — Listening\nhello world");
    const QString long_text = QString(200, QLatin1Char('a')) + QStringLiteral(" the latest words");
    tray.show_live_text(long_text);
    EXPECT_EQ(tray.toolTip(), "Dikto — Listening\n…" + long_text.right(120));
    controller_.startTranscribing();
    EXPECT_TRUE(tray.toolTip().endsWith(QStringLiteral("the latest words")));

    controller_.reset();
    EXPECT_EQ(tray.toolTip(), "Dikto — Idle");
    controller_.startListening();
    EXPECT_EQ(tray.toolTip(), "Dikto — Listening") << "a new dictation starts without text";
}

}  // namespace
}  // namespace dikto
