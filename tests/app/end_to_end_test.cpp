#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"
#include "tests/support/text_sink_process.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

namespace dikto {
namespace {

// As a user would: dikto runs on a desktop with a tray and notifications (stand-ins on a private
// bus), an X display and a microphone; a desktop shortcut runs `dikto --toggle` twice around some
// speech, and the transcript is typed into the window the user was working in.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariable("DIKTO_NOTES").isEmpty()) << "runs under with-tray.sh";
        ASSERT_TRUE(microphone_.running()) << microphone_.error().toStdString();
        testing::install_random_test_model(models::models_dir(), models::user_catalog_path(),
                                           QStringLiteral("test-tiny"), testing::ModelShape::Tiny);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    }

    void TearDown() override {
        dikto_.terminate();
        if (!dikto_.waitForFinished(5000)) {
            dikto_.kill();
            dikto_.waitForFinished();
        }
    }

    int toggle() {
        return testing::run_dikto({QStringLiteral("--toggle")}, std::chrono::seconds(20),
                                  environment_)
            .exit_code;
    }

    // The State property as a script reads it with gdbus, on the session bus dikto runs on.
    QString bus_state() const {
        QProcess gdbus;
        gdbus.start(QStringLiteral("gdbus"),
                    {"call", "--session", "--dest", "se.brightquill.dikto", "--object-path",
                     "/se/brightquill/dikto", "--method", "org.freedesktop.DBus.Properties.Get",
                     "se.brightquill.dikto", "State"});
        gdbus.waitForFinished(10000);
        return QString::fromUtf8(gdbus.readAllStandardOutput()).trimmed();
    }

    QString log() const { return testing::read_text_file(home_.log_file()); }
    QString typed() const { return sink_.received(); }

    QString speech_clip() {
        const QString path = dir_.filePath(QStringLiteral("clip.wav"));
        testing::write_speech_clip(path, 3);
        return path;
    }

    testing::TempHome home_;
    testing::VirtualMicrophone microphone_;
    QTemporaryDir dir_;
    QProcessEnvironment environment_;
    QProcess dikto_;
    testing::TextSinkProcess sink_;
};

TEST_F(EndToEndTest, ShortcutSpeechAndTheTextIsTypedIntoTheOtherWindow) {
    dikto_.setProcessEnvironment(environment_);
    dikto_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    dikto_.start(testing::dikto_executable(), {});
    ASSERT_TRUE(testing::wait_until([&] { return log().contains("starting (log: "); }));
    ASSERT_TRUE(testing::wait_until([&] {
        return testing::read_text_file(qEnvironmentVariable("DIKTO_TRAY_ITEMS")).contains(':');
    })) << "the tray icon registered";

    // The user works in another application, which has the keyboard focus.
    ASSERT_TRUE(sink_.start());

    ASSERT_EQ(toggle(), 0);
    EXPECT_EQ(bus_state(), "(<'listening'>,)");
    ASSERT_TRUE(microphone_.play(speech_clip()));
    ASSERT_EQ(toggle(), 0);
    EXPECT_EQ(bus_state(), "(<'transcribing'>,)") << "read while the speech is decoded";

    ASSERT_TRUE(testing::wait_until([&] { return log().contains("transcription_complete"); },
                                    std::chrono::seconds(60)))
        << log().toStdString();
    ASSERT_TRUE(testing::wait_until([&] { return !typed().isEmpty(); }, std::chrono::seconds(20)))
        << "nothing was typed into the other window";
    ASSERT_TRUE(testing::wait_until([&] {
        return testing::read_text_file(qEnvironmentVariable("DIKTO_NOTES"))
            .contains("Transcription ready\t");
    }));
    const QString note = testing::read_text_file(qEnvironmentVariable("DIKTO_NOTES"));
    const QString body =
        note.section(QStringLiteral("Transcription ready\t"), 1).section('\t', 0, 0);
    EXPECT_TRUE(typed().startsWith(body.chopped(body.endsWith(QChar(0x2026)) ? 1 : 0)))
        << "typed: " << typed().toStdString() << " / notified: " << body.toStdString();
    EXPECT_FALSE(log().contains(typed())) << "a transcript never reaches the log";
    EXPECT_TRUE(testing::wait_until([&] { return bus_state() == "(<'idle'>,)"; }));
}

// The shortcuts reach the dictation through the X11 key listener: the toggle combination starts
// and stops one, and the push-to-talk combination records while it is held.
TEST_F(EndToEndTest, ShortcutKeysOnTheX11ListenerDriveTheDictation) {
    dikto_.setProcessEnvironment(environment_);
    dikto_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    dikto_.start(testing::dikto_executable(), {});
    ASSERT_TRUE(testing::wait_until([&] { return log().contains("hotkeys active via x11"); },
                                    std::chrono::seconds(20)))
        << log().toStdString();
    const auto xdotool = [](const QStringList &arguments) {
        return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    };
    const auto reaches = [&](const char *state) {
        return testing::wait_until(
            [&] { return bus_state() == QStringLiteral("(<'%1'>,)").arg(state); },
            std::chrono::seconds(20));
    };

    ASSERT_TRUE(xdotool({"key", "ctrl+alt+d"}));
    ASSERT_TRUE(reaches("listening"));
    ASSERT_TRUE(microphone_.play(speech_clip()));
    ASSERT_TRUE(xdotool({"key", "ctrl+alt+d"}));
    ASSERT_TRUE(testing::wait_until([&] { return log().contains("transcription_complete"); },
                                    std::chrono::seconds(60)));
    ASSERT_TRUE(reaches("idle"));

    ASSERT_TRUE(xdotool({"keydown", "ctrl+shift+space"}));
    ASSERT_TRUE(reaches("listening"));
    ASSERT_TRUE(microphone_.play(speech_clip()));
    testing::wait_until([] { return false; }, std::chrono::seconds(2));
    EXPECT_EQ(bus_state(), "(<'listening'>,)") << "still held";
    ASSERT_TRUE(xdotool({"keyup", "ctrl+shift+space"}));
    ASSERT_TRUE(testing::wait_until([&] { return log().count("transcription_complete") == 2; },
                                    std::chrono::seconds(60)));
}

}  // namespace
}  // namespace dikto
