#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/state/app_controller.h"

namespace dikto {
namespace {

void move_to(AppController &controller, AppState state) {
    switch (state) {
        case AppState::Idle:
            controller.reset();
            break;
        case AppState::Listening:
            controller.startListening();
            break;
        case AppState::Transcribing:
            controller.startTranscribing();
            break;
        case AppState::Error:
            controller.fail();
            break;
    }
}

struct ToggleCase {
    AppState from;
    QString expected;
};

TEST(AppControllerTest, ToggleLeavesListeningAndEntersItFromEveryOtherState) {
    const ToggleCase cases[] = {{AppState::Idle, "listening"},
                                {AppState::Listening, "idle"},
                                {AppState::Transcribing, "listening"},
                                {AppState::Error, "listening"}};
    for (const auto &test_case : cases) {
        AppController controller;
        move_to(controller, test_case.from);
        controller.toggle();
        EXPECT_EQ(controller.state(), test_case.expected)
            << app_state_text(test_case.from).toStdString();
    }
}

TEST(AppControllerTest, EmitsOnlyOnRealChanges) {
    AppController controller;
    QSignalSpy spy(&controller, &AppController::stateChanged);

    controller.reset();
    controller.fail();
    controller.fail();
    controller.startTranscribing();
    controller.stopListening();

    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toString(), "error");
    EXPECT_EQ(spy.at(1).at(0).toString(), "transcribing");
    EXPECT_EQ(spy.at(2).at(0).toString(), "idle");
}

TEST(AppControllerTest, ListeningIsTrueOnlyWhileListening) {
    AppController controller;
    EXPECT_FALSE(controller.listening());
    controller.startListening();
    EXPECT_TRUE(controller.listening());
    EXPECT_EQ(controller.app_state(), AppState::Listening);
    controller.startTranscribing();
    EXPECT_FALSE(controller.listening());
}

}  // namespace
}  // namespace dikto
