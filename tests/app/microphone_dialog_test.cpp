#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>

#include <QQmlProperty>

#include <gtest/gtest.h>

#include "app/dikto_shell.h"
#include "core/mictest/mic_tester.h"
#include "core/settings/settings_service.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/temp_home.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"
#include "tests/support/window_test.h"

namespace dikto::app {
namespace {

using testing::dark_palette;
using testing::qml_warnings;

int pixels_of(const QImage &image, const QColor &colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
        }
    }
    return count;
}

// Opens the microphone dialog of the real window, as a user clicking "Test microphone…" would.
class MicrophoneDialogTest : public testing::WindowTest {
protected:
    // Null, after a failure, when the window lacks the button or the dialog.
    QObject *open_dialog() {
        shell_ = std::make_unique<DiktoShell>(*qApp);
        QQuickWindow *window = shell_->window();
        EXPECT_TRUE(wait_until_shown(window));
        auto *button = testing::find_object(window, QStringLiteral("testMicrophoneButton"));
        auto *dialog = testing::find_object(window, QStringLiteral("microphoneDialog"));
        if (button == nullptr || dialog == nullptr) {
            ADD_FAILURE() << "no microphone button or dialog in the window";
            return nullptr;
        }
        QMetaObject::invokeMethod(button, "clicked");
        EXPECT_TRUE(testing::wait_until([&] { return dialog->property("opened").toBool(); }));
        return dialog;
    }

    // Renders the scene as it stands, without handing more level updates to it first.
    QImage grab(const QString &name) {
        const QImage image = shell_->window()->grabWindow();
        save(image, name);
        return image;
    }
};

TEST_F(MicrophoneDialogTest, ShowsTheDevicesAndALiveLevelWhileSomeoneSpeaks) {
    testing::VirtualMicrophone microphone;
    ASSERT_TRUE(microphone.running()) << microphone.error().toStdString();
    ASSERT_NE(open_dialog(), nullptr);
    MicTester *tester = shell_->mic_tester();

    ASSERT_TRUE(testing::wait_until([&] { return tester->active(); }));
    EXPECT_TRUE(tester->available());
    EXPECT_TRUE(tester->status().startsWith("PortAudio")) << tester->status().toStdString();
    EXPECT_FALSE(tester->devices().isEmpty());
    microphone.play_async(testing::jfk_wav_path());
    ASSERT_TRUE(testing::wait_until([&] { return tester->level() > 0.5F; }));
    const QImage image = grab(QStringLiteral("microphone-dialog-light.png"));

    EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
    EXPECT_GT(pixels_of(image, QColor("#14a06e")), 500) << "the meter shows no level";
    EXPECT_EQ(pixels_of(image, QColor("#b00020")), 0) << "an error is shown";

    shell_->shutdown();
    EXPECT_FALSE(tester->active()) << "the microphone is still held after shutdown";
}

TEST_F(MicrophoneDialogTest, SaysWhyThereIsNoMicrophoneInTheDarkPalette) {
    testing::NoAudioServer no_server;
    QApplication::setPalette(dark_palette());
    QObject *dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    MicTester *tester = shell_->mic_tester();
    const QImage image = grab(QStringLiteral("microphone-dialog-dark.png"));

    EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
    EXPECT_FALSE(tester->active());
    EXPECT_EQ(tester->status(), "no input devices found");
    EXPECT_GT(pixels_of(image, QColor("#ef7a85")), 40) << "the status is not shown as a problem";
    QMetaObject::invokeMethod(dialog, "close");
    EXPECT_TRUE(testing::wait_until([&] { return !dialog->property("visible").toBool(); }));
}

// A dialog first opened in the light appearance opens dark after a switch, its buttons included.
TEST_F(MicrophoneDialogTest, ADialogOpenedAgainFollowsASwitchOfAppearance) {
    testing::NoAudioServer no_server;
    QObject *dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    auto *close = qobject_cast<QQuickItem *>(
        testing::find_object(shell_->window(), QStringLiteral("microphoneDialogClose")));
    ASSERT_NE(close, nullptr);
    const auto button_colour = [&] {
        return QQmlProperty::read(close, QStringLiteral("palette.button")).value<QColor>();
    };
    const QColor light = button_colour();
    QMetaObject::invokeMethod(dialog, "close");
    ASSERT_TRUE(testing::wait_until([&] { return !dialog->property("visible").toBool(); }));

    shell_->settings()->setTheme(QStringLiteral("dark"));
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(testing::wait_until([&] { return dialog->property("opened").toBool(); }));
    EXPECT_TRUE(testing::wait_until([&] { return button_colour().lightnessF() < 0.5; }))
        << "the Close button kept the light palette: " << light.name().toStdString() << " -> "
        << button_colour().name().toStdString();
    grab(QStringLiteral("microphone-dialog-switched-dark.png"));
}

}  // namespace
}  // namespace dikto::app
