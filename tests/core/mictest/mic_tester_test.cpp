#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "core/mictest/mic_tester.h"
#include "tests/core/audio/fake_audio_system.h"

namespace dikto {
namespace {

class MicTesterTest : public ::testing::Test {
protected:
    MicTesterTest() {
        system_.devices = {{1, QStringLiteral("Built-in Audio"), 48000, false},
                           {4, QStringLiteral("USB Headset"), 44100, true}};
    }

    testing::FakeAudioSystem system_;
    MicTester tester_{&system_};
};

TEST_F(MicTesterTest, RefreshListsTheDevicesAndTheProbe) {
    QSignalSpy devices_changed(&tester_, &MicTester::devicesChanged);
    QSignalSpy status_changed(&tester_, &MicTester::statusChanged);

    tester_.refresh();

    const QVariantList expected = {
        QVariantMap{{"name", "Built-in Audio"}, {"isDefault", false}},
        QVariantMap{{"name", "USB Headset"}, {"isDefault", true}},
    };
    EXPECT_EQ(tester_.devices(), expected);
    EXPECT_TRUE(tester_.available());
    EXPECT_EQ(tester_.status(), "PortAudio V19.6.0-test");
    EXPECT_EQ(devices_changed.count(), 1);
    EXPECT_EQ(status_changed.count(), 1);

    tester_.refresh();
    EXPECT_EQ(devices_changed.count(), 1) << "a refresh that finds the same announces nothing";
    EXPECT_EQ(status_changed.count(), 1);
}

TEST_F(MicTesterTest, RefreshExplainsWhyCaptureIsUnavailable) {
    struct Case {
        std::optional<std::string> load_error;
        std::vector<audio::AudioDevice> devices;
        QString expected_status;
    };
    const Case cases[] = {
        {std::nullopt, {}, QStringLiteral("no input devices found")},
        {std::string("the audio library is unavailable (libportaudio.so.2: not found)"),
         system_.devices,
         QStringLiteral("the audio library is unavailable (libportaudio.so.2: not found)")},
    };
    for (const Case &test_case : cases) {
        testing::FakeAudioSystem system;
        system.load_error = test_case.load_error;
        system.devices = test_case.devices;
        MicTester tester(&system);
        QSignalSpy devices_changed(&tester, &MicTester::devicesChanged);

        tester.refresh();

        EXPECT_FALSE(tester.available());
        EXPECT_EQ(tester.status(), test_case.expected_status);
        EXPECT_TRUE(tester.devices().isEmpty());
        EXPECT_EQ(devices_changed.count(), 0) << "the list was empty and stays so";
    }
}

TEST_F(MicTesterTest, StartTwiceCapturesOnceAndTheLevelFollowsTheMicrophone) {
    QSignalSpy active_changed(&tester_, &MicTester::activeChanged);

    tester_.start(QStringLiteral("Built-in Audio"));
    tester_.start(QStringLiteral("Built-in Audio"));

    EXPECT_TRUE(tester_.active());
    EXPECT_EQ(system_.streams_opened, 1);
    EXPECT_EQ(system_.opened_device->id, 1);
    ASSERT_EQ(active_changed.count(), 1);
    EXPECT_TRUE(active_changed.at(0).at(0).toBool());

    system_.deliver_block(std::vector<float>(480, 0.1F));
    EXPECT_FLOAT_EQ(tester_.level(), 0.4F);

    tester_.stop();
    EXPECT_FALSE(tester_.active());
    EXPECT_EQ(tester_.level(), 0.0F);
    EXPECT_EQ(system_.streams_closed, 1);
}

TEST_F(MicTesterTest, ADeviceThatDisappearedTestsTheDefaultOne) {
    tester_.start(QStringLiteral("Unplugged Microphone"));
    EXPECT_TRUE(tester_.active());
    EXPECT_EQ(system_.opened_device->name, "USB Headset");
}

TEST_F(MicTesterTest, AnUnopenableDeviceLeavesTheTestOffWithTheReason) {
    system_.open_error = "Device unavailable";
    QSignalSpy active_changed(&tester_, &MicTester::activeChanged);

    tester_.start();

    EXPECT_FALSE(tester_.active());
    EXPECT_FALSE(tester_.available());
    EXPECT_EQ(tester_.status(), "Device unavailable");
    EXPECT_EQ(tester_.level(), 0.0F);
    EXPECT_EQ(active_changed.count(), 0);
}

TEST_F(MicTesterTest, StartWithoutTheAudioLibrarySaysWhy) {
    system_.load_error = "the audio library is unavailable (libportaudio.so.2: not found)";
    tester_.start();
    EXPECT_FALSE(tester_.active());
    EXPECT_EQ(tester_.status(), "the audio library is unavailable (libportaudio.so.2: not found)");
}

TEST_F(MicTesterTest, StopWithoutStartAnnouncesNothing) {
    QSignalSpy levels(&tester_, &MicTester::levelChanged);
    QSignalSpy active_changed(&tester_, &MicTester::activeChanged);
    QSignalSpy status_changed(&tester_, &MicTester::statusChanged);

    tester_.stop();

    EXPECT_EQ(levels.count(), 0) << "the meter was silent already";
    EXPECT_EQ(active_changed.count(), 0);
    EXPECT_EQ(status_changed.count(), 0);
}

TEST_F(MicTesterTest, AMicrophoneThatStopsMidTestIsReported) {
    tester_.start();
    system_.end_stream();
    QCoreApplication::processEvents();

    EXPECT_FALSE(tester_.active());
    EXPECT_FALSE(tester_.available());
    EXPECT_TRUE(tester_.status().startsWith("The microphone stopped delivering audio"));
    tester_.start();
    EXPECT_TRUE(tester_.active()) << "a new test can begin";
}

}  // namespace
}  // namespace dikto
