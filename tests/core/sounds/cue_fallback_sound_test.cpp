#include <gtest/gtest.h>

#include "core/audio/audio_recorder.h"
#include "core/sounds/cue_player.h"
#include "tests/core/audio/capture_probe.h"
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
    testing::CaptureProbe probe(recorder);
    ASSERT_TRUE(recorder.start());
    ASSERT_TRUE(testing::wait_until([&] { return probe.frames.size() > 10; }));

    CuePlayer player;
    ASSERT_EQ(player.system_player(), std::nullopt);
    player.play(QStringLiteral("start"));

    EXPECT_TRUE(testing::wait_until([&] { return probe.loudest() > 0.1F; }))
        << "the cue never reached the audio server";
    EXPECT_FALSE(player.is_broken());
    player.shutdown();
    recorder.stop();
}

}  // namespace
}  // namespace dikto::sounds
