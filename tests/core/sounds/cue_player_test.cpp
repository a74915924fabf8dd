#include <gtest/gtest.h>

#include <unistd.h>

#include "core/sounds/cue_player.h"
#include "tests/core/sounds/fake_players.h"
#include "tests/support/app_process.h"
#include "tests/support/virtual_microphone.h"

namespace dikto::sounds {
namespace {

const QString kSounds = QStringLiteral("/opt/dikto-test/sounds");

TEST(CuePlayerTest, PicksTheFirstPlayerOfTheLadderOnThePath) {
    struct Case {
        QStringList installed;
        QString expected;
        QStringList expected_arguments;
    };
    const Case cases[] = {
        {{"canberra-gtk-play", "aplay", "paplay", "pw-play"}, "pw-play", {}},
        {{"canberra-gtk-play", "aplay", "paplay"}, "paplay", {}},
        {{"canberra-gtk-play", "aplay"}, "aplay", {"-q"}},
        {{"canberra-gtk-play"}, "canberra-gtk-play", {"-f"}},
        {{"mpv", "play"}, "", {}},
    };
    for (const Case &test_case : cases) {
        testing::FakePlayers players(test_case.installed);
        CuePlayer player(kSounds);
        if (test_case.expected.isEmpty()) {
            EXPECT_EQ(player.system_player(), std::nullopt);
        } else {
            EXPECT_EQ(player.system_player(), (SystemPlayer{players.path_of(test_case.expected),
                                                            test_case.expected_arguments}));
        }
    }
}

TEST(CuePlayerTest, StartsThePlayerDetachedInItsOwnSessionWithTheCueFile) {
    testing::FakePlayers players({"aplay"});
    CuePlayer player(kSounds);

    player.play(QStringLiteral("error"));

    ASSERT_TRUE(testing::wait_until([&] { return players.calls().size() == 1; }));
    const QStringList call = players.calls().first().split(' ');
    ASSERT_EQ(call.size(), 4) << call.join(' ').toStdString();
    EXPECT_EQ(call[0], "aplay");
    EXPECT_NE(call[1].toLongLong(), static_cast<long long>(getsid(0))) << "same session as dikto";
    EXPECT_EQ(call[2], "-q");
    EXPECT_EQ(call[3], kSounds + "/error.wav");
}

// Plays a cue on a fresh player as a marker and waits for it, so that anything an earlier play
// started has had the same time to show up in the log.
QStringList calls_after_marker(testing::FakePlayers &players) {
    CuePlayer marker(kSounds);
    marker.play(QStringLiteral("stop"));
    EXPECT_TRUE(testing::wait_until(
        [&] { return players.calls().filter(QStringLiteral("/stop.wav")).size() == 1; }));
    return players.calls().filter(QStringLiteral("/start.wav"));
}

TEST(CuePlayerTest, UnknownCuesAndAShutDownPlayerStaySilent) {
    testing::FakePlayers players({"pw-play"});
    CuePlayer player(kSounds);
    player.play(QStringLiteral("beep"));
    player.play(QStringLiteral("START"));
    player.shutdown();
    player.play(QStringLiteral("start"));

    EXPECT_TRUE(player.is_broken());
    EXPECT_EQ(calls_after_marker(players), QStringList());
    EXPECT_EQ(players.calls().size(), 1) << "only the marker played";
}

TEST(CuePlayerTest, APlayerThatFailsToStartIsDroppedForTheQtFallback) {
    // No audio server: the Qt fallback has no output either, so the player goes silent for good.
    testing::NoAudioServer no_server;
    testing::FakePlayers players({"paplay"});
    CuePlayer player(kSounds);
    ASSERT_TRUE(player.system_player().has_value());
    players.remove(QStringLiteral("paplay"));

    player.play(QStringLiteral("start"));

    EXPECT_EQ(player.system_player(), std::nullopt);
    EXPECT_TRUE(player.is_broken());
    players.add(QStringLiteral("paplay"));
    player.play(QStringLiteral("start"));
    EXPECT_EQ(calls_after_marker(players), QStringList()) << "a dropped player is not retried";
}

}  // namespace
}  // namespace dikto::sounds
