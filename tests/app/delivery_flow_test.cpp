#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/delivery_flow.h"
#include "core/dictation/dictation_service.h"
#include "core/dictation/finalization_pipeline.h"
#include "core/inject/clipboard/clipboard_backend.h"
#include "core/inject/router/output_router.h"
#include "core/proofread/proofread_controller.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "tests/core/inject/ladder/scripted_rung.h"
#include "tests/support/temp_home.h"

namespace dikto::app {
namespace {

TEST(DeliveryFlowTest, NotificationBodyKeepsEightyCharacters) {
    const QString eighty(80, QLatin1Char('a'));
    EXPECT_EQ(DeliveryFlow::notification_body(eighty), eighty);
    EXPECT_EQ(DeliveryFlow::notification_body(eighty + "b"),
              QString(77, QLatin1Char('a')) + QChar(0x2026));

    QString emoji;
    for (int index = 0; index < 81; ++index) {
        emoji += QString::fromUtf8("🎙");  // one character, two UTF-16 units
    }
    const QString body = DeliveryFlow::notification_body(emoji);
    EXPECT_EQ(body.toUcs4().size(), 78);
    EXPECT_TRUE(body.endsWith(QChar(0x2026)));
}

// The shell's road from a finished dictation to the router, driven through the dictation
// service's own signals.
class DeliveryFlowRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_.setOutputMode(QStringLiteral("clipboard"));
        router_.own_window_active = [this] { return own_window_active_; };
    }

    testing::TempHome home_;
    SettingsService settings_{home_.path() + QStringLiteral("/config.json")};
    AppController controller_;
    DictationService dictation_{&controller_, &settings_};
    InjectionLadder ladder_{{std::make_shared<ClipboardBackend>()}};
    OutputRouter router_{&settings_, &ladder_};
    proofread::ProofreadController proofread_{settings_, QStringLiteral("en")};
    FinalizationPipeline pipeline_{settings_, proofread_};
    QStringList notes_;
    DeliveryFlow flow_{
        &dictation_, &pipeline_, &router_, &settings_,
        [this](const QString &title, const QString &body) { notes_ << title + ": " + body; }};
    bool own_window_active_ = false;
};

// Dictations end in the order they were spoken, also while one waits for another: a recording
// that ends without text gives up its own target, never a later one's.
TEST_F(DeliveryFlowRoadTest, EachTextTakesTheTargetOfItsOwnRecording) {
    QSignalSpy delivered(&router_, &OutputRouter::delivered);
    QSignalSpy editor(&router_, &OutputRouter::editorReady);

    emit dictation_.preparingDelivery();  // recorded for another application
    emit dictation_.preparingDelivery();  // for another application too; ends without text
    own_window_active_ = true;
    emit dictation_.preparingDelivery();  // recorded in dikto's window
    ASSERT_EQ(flow_.pending_contexts(), 3u);

    emit dictation_.finalTextForDelivery(QStringLiteral("first"), true);
    emit dictation_.deliveryAborted(true);
    ASSERT_EQ(flow_.pending_contexts(), 1u);
    emit dictation_.finalTextForDelivery(QStringLiteral("from a file"), false);
    EXPECT_EQ(flow_.pending_contexts(), 1u) << "a file takes no recording's target";
    emit dictation_.finalTextForDelivery(QStringLiteral("third"), true);

    ASSERT_GE(delivered.count(), 1);
    EXPECT_EQ(delivered.at(0).at(0).toString(), "clipboard") << "first went to another app";
    ASSERT_EQ(editor.count(), 2);
    EXPECT_EQ(editor.at(0).at(0).toString(), "from a file");
    EXPECT_EQ(editor.at(1).at(0).toString(), "third") << "not into the aborted one's app";
    EXPECT_EQ(flow_.pending_contexts(), 0u);
}

TEST_F(DeliveryFlowRoadTest, AnnouncesUnlessTheRouterAlreadyTold) {
    emit dictation_.preparingDelivery();
    emit dictation_.finalTextForDelivery(QStringLiteral("copied quietly"), true);
    ASSERT_EQ(notes_.size(), 1);
    EXPECT_EQ(notes_.at(0), "Transcription ready: copied quietly");

    settings_.setOutputMode(QStringLiteral("type"));
    emit dictation_.preparingDelivery();
    emit dictation_.finalTextForDelivery(QStringLiteral("typed nowhere"), true);
    EXPECT_TRUE(router_.fallbackNotified);
    EXPECT_EQ(notes_.size(), 1) << "the clipboard fallback was the notice";

    settings_.setNotificationsEnabled(false);
    settings_.setOutputMode(QStringLiteral("clipboard"));
    emit dictation_.finalTextForDelivery(QStringLiteral("silent"), false);
    EXPECT_EQ(notes_.size(), 1);
}

// A delivery may serve events while it waits (for the user to let go of a modifier, for the
// desktop's keyboard dialog); a text finished meanwhile must wait its turn, not type into the
// middle of the first.
TEST(DeliveryFlowOrderTest, ATextArrivingDuringADeliveryWaitsForItToEnd) {
    testing::TempHome home;
    SettingsService settings(home.path() + QStringLiteral("/config.json"));
    settings.setOutputMode(QStringLiteral("type"));
    AppController controller;
    DictationService dictation(&controller, &settings);
    auto typing = std::make_shared<dikto::testing::ScriptedRung>(
        QStringLiteral("xdotool"), BackendStatus::ready(QStringLiteral("ok")),
        std::deque<bool>{true, true});
    InjectionLadder ladder({typing});
    ladder.probe_all();
    OutputRouter router(&settings, &ladder);
    proofread::ProofreadController proofread(settings, QStringLiteral("en"));
    FinalizationPipeline pipeline(settings, proofread);
    DeliveryFlow flow(&dictation, &pipeline, &router, &settings, {});
    const QVariant elsewhere = QVariant::fromValue(DeliveryContext{true, {}, {}});

    int depth = 0;
    int deepest = 0;
    QStringList typed;
    typing->on_inject = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        typed << typing->last_text;
        if (typing->last_text == QLatin1String("first")) {
            flow.deliverFinalText(QStringLiteral("second"), elsewhere);
        }
        --depth;
    };

    flow.deliverFinalText(QStringLiteral("first"), elsewhere);

    EXPECT_EQ(typed, (QStringList{"first", "second"}));
    EXPECT_EQ(deepest, 1) << "the second delivery ran inside the first";
}

}  // namespace
}  // namespace dikto::app
