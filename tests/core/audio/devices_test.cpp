#include <gtest/gtest.h>

#include "core/audio/devices.h"
#include "core/audio/portaudio_system.h"
#include "tests/core/audio/fake_audio_system.h"

namespace dikto::audio {
namespace {

const AudioDevice kBuiltIn{0, QStringLiteral("Built-in Audio"), 48000, false};
const AudioDevice kHeadset{2, QStringLiteral("USB Headset"), 44100, true};
const AudioDevice kWebcam{5, QStringLiteral("Webcam"), 16000, false};

TEST(FindDeviceTest, PrefersTheExactNameThenTheDefaultThenTheFirst) {
    struct Case {
        std::vector<AudioDevice> devices;
        QString name;
        std::optional<AudioDevice> expected;
    };
    const AudioDevice unflagged_headset{2, QStringLiteral("USB Headset"), 44100, false};
    const Case cases[] = {
        {{kBuiltIn, kHeadset, kWebcam}, QStringLiteral("Webcam"), kWebcam},
        {{kBuiltIn, kHeadset, kWebcam}, QStringLiteral("default"), kHeadset},
        {{kBuiltIn, kHeadset, kWebcam}, QStringLiteral("Unplugged Mic"), kHeadset},
        {{kBuiltIn, kHeadset, kWebcam}, QStringLiteral("webcam"), kHeadset},  // exact match only
        {{kBuiltIn, unflagged_headset}, QStringLiteral("default"), kBuiltIn},
        {{kBuiltIn, unflagged_headset}, QStringLiteral("Gone"), kBuiltIn},
        {{}, QStringLiteral("default"), std::nullopt},
        {{}, QStringLiteral("Webcam"), std::nullopt},
    };
    for (const Case &test_case : cases) {
        SCOPED_TRACE(test_case.name.toStdString());
        EXPECT_EQ(find_device(test_case.devices, test_case.name), test_case.expected);
    }
}

TEST(ProbeAudioTest, ExplainsEachWayCaptureCanBeUnavailable) {
    testing::FakeAudioSystem missing;
    missing.load_error = "the audio library is unavailable (libportaudio.so.2: not found)";
    EXPECT_EQ(
        probe_audio(missing),
        (AudioStatus{false, "the audio library is unavailable (libportaudio.so.2: not found)"}));

    testing::FakeAudioSystem broken;
    broken.query_error = "Internal PortAudio error";
    EXPECT_EQ(probe_audio(broken),
              (AudioStatus{false, "device query failed: Internal PortAudio error"}));
    EXPECT_TRUE(list_input_devices(broken).empty());

    testing::FakeAudioSystem empty;
    EXPECT_EQ(probe_audio(empty), (AudioStatus{false, "no input devices found"}));

    testing::FakeAudioSystem working;
    working.devices = {kBuiltIn};
    EXPECT_EQ(probe_audio(working), (AudioStatus{true, "PortAudio V19.6.0-test"}));
}

TEST(ProbeAudioTest, AMissingLibraryIsReportedWithTheLoadersReason) {
    PortAudioSystem system({"libportaudio-absent.so.2"});
    const AudioStatus status = probe_audio(system);
    EXPECT_FALSE(status.available);
    EXPECT_TRUE(status.detail.startsWith("the audio library is unavailable"))
        << status.detail.toStdString();
    EXPECT_TRUE(status.detail.contains("libportaudio-absent.so.2")) << status.detail.toStdString();
    EXPECT_TRUE(list_input_devices(system).empty());
    EXPECT_EQ(find_device(system, QStringLiteral("default")), std::nullopt);
}

}  // namespace
}  // namespace dikto::audio
