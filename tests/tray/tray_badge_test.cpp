#include <QImage>

#include <gtest/gtest.h>

#include "tray/tray_badge.h"

namespace dikto {
namespace {

// Height of the white label drawn on the badge.
int label_height(const QImage &badge) {
    int top = badge.height(), bottom = -1;
    for (int y = 0; y < badge.height(); ++y) {
        for (int x = 0; x < badge.width(); ++x) {
            const QColor pixel = badge.pixelColor(x, y);
            if (pixel.red() > 240 && pixel.green() > 240 && pixel.blue() > 240) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom - top + 1;
}

TEST(TrayBadgeTest, CircleInTheStateColourOnATransparentSquare) {
    const std::pair<AppState, const char *> cases[] = {{AppState::Idle, "#14a06e"},
                                                       {AppState::Listening, "#d32f2f"},
                                                       {AppState::Transcribing, "#f9a825"},
                                                       {AppState::Error, "#b00020"}};
    for (const auto &[state, colour] : cases) {
        const QImage badge = make_tray_badge(state, QStringLiteral("sv"), std::nullopt);
        EXPECT_EQ(badge.size(), QSize(64, 64));
        EXPECT_EQ(badge.pixelColor(1, 1).alpha(), 0) << "outside the circle";
        EXPECT_EQ(badge.pixelColor(8, 32).name(), colour) << "inside the circle";
        EXPECT_GT(label_height(badge), 10) << "a white label is drawn";
    }
}

TEST(TrayBadgeTest, GivenColourWinsAndLongLabelsAreSmaller) {
    const QImage pulse = make_tray_badge(AppState::Listening, QStringLiteral("EN"),
                                         QColor(QStringLiteral("#ff6659")));
    EXPECT_EQ(pulse.pixelColor(8, 32).name(), "#ff6659");

    const int letter = label_height(make_tray_badge(AppState::Idle, QStringLiteral("D"), {}));
    const int pair = label_height(make_tray_badge(AppState::Idle, QStringLiteral("ML"), {}));
    EXPECT_GT(letter, pair) << "one letter at 36 px, two at 28 px";
}

}  // namespace
}  // namespace dikto
