#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/audio/audio_recorder.h"
#include "core/sounds/cue_player.h"
#include "tests/core/sounds/fake_players.h"
#include "tests/support/app_process.h"
#include "tests/support/virtual_microphone.h"

namespace dikto::sounds {
namespace {

TEST(CueFallbackSoundTest, WithoutASystemPlayerQtMultimediaPlaysTheCueOnTheAudioServer) {
    testing::VirtualMicrophone microphone;
    ASSERT_TRUE(microphone.running()) << microphone.error().toStdString();
    testing::FakePlayers no_players({});
    audio::AudioRecorder recorder;
    float loudest = 0.0F;
    QObject::connect(&recorder, &audio::AudioRecorder::levelChanged, &recorder,
                     [&](float level) { loudest = std::max(loudest, level); });
    ASSERT_TRUE(recorder.start());
    QSignalSpy frames(&recorder, &audio::AudioRecorder::frameCaptured);
    ASSERT_TRUE(testing::wait_until([&] { return frames.count() > 10; }));

    CuePlayer player;
    ASSERT_EQ(player.system_player(), std::nullopt);
    player.play(QStringLiteral("start"));

    EXPECT_TRUE(testing::wait_until([&] { return loudest > 0.1F; }))
        << "the cue never reached the audio server";
    EXPECT_FALSE(player.is_broken());
    player.shutdown();
    recorder.stop();
}

}  // namespace
}  // namespace dikto::sounds
