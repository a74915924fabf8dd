#include <QApplication>
#include <QProcess>
#include <QQuickStyle>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "app/dikto_shell.h"
#include "core/dictation/dictation_service.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"
#include "tray/tray_icon.h"

namespace dikto::app {
namespace {

// The shell on a desktop with a tray host and a notification server (both stand-ins on a private
// bus), on a private X display.
class TrayShellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QQuickStyle::setStyle(QStringLiteral("Fusion")); }

    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariable("DIKTO_TRAY_ITEMS").isEmpty())
            << "runs under with-tray.sh";
        shell_ = std::make_unique<DiktoShell>(*qApp);
    }

    void TearDown() override {
        shell_.reset();
        QApplication::setQuitOnLastWindowClosed(true);
    }

    static QString notes() { return testing::read_text_file(qEnvironmentVariable("DIKTO_NOTES")); }

    static QString item_name() {
        return testing::read_text_file(qEnvironmentVariable("DIKTO_TRAY_ITEMS"))
            .split('\n')
            .first();
    }

    // Calls a method of the registered tray item with gdbus.
    static QString call_item(const QString &path, const QString &method,
                             const QStringList &arguments) {
        QProcess gdbus;
        gdbus.setProcessChannelMode(QProcess::MergedChannels);
        gdbus.start(QStringLiteral("gdbus"),
                    QStringList{"call", "--session", "--dest", item_name(), "--object-path", path,
                                "--method", method, "--"} +
                        arguments);
        testing::wait_until([&] { return gdbus.state() == QProcess::NotRunning; });
        return QString::fromUtf8(gdbus.readAllStandardOutput());
    }

    testing::TempHome home_;
    std::unique_ptr<DiktoShell> shell_;
};

TEST_F(TrayShellTest, TrayRegistersWithTheHostAndShowsStateAndMenu) {
    ASSERT_NE(shell_->tray(), nullptr);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed())
        << "closing the window keeps dikto running";
    ASSERT_TRUE(testing::wait_until([] { return !item_name().isEmpty(); }));

    shell_->controller()->startListening();
    EXPECT_TRUE(testing::wait_until([&] {
        return call_item("/StatusNotifierItem", "org.freedesktop.DBus.Properties.Get",
                         {"org.kde.StatusNotifierItem", "ToolTip"})
            .contains("Dikto — Listening");
    }));
    const QString layout =
        call_item("/MenuBar", "com.canonical.dbusmenu.GetLayout", {"0", "-1", "@as []"});
    EXPECT_TRUE(layout.contains("Stop dictation")) << layout.toStdString();
    EXPECT_TRUE(layout.contains("Show window"));
    EXPECT_TRUE(layout.contains("Quit"));
}

// A start at login hides the window into the tray; showing it again is the tray's and the
// verbs' job.
TEST_F(TrayShellTest, HidingToTheTrayHidesTheWindowUntilAskedFor) {
    QQuickWindow *window = shell_->window();
    ASSERT_NE(window, nullptr);
    shell_->hideToTray();
    EXPECT_FALSE(window->isVisible());
    shell_->handleVerb(QStringLiteral("settings"));
    EXPECT_TRUE(window->isVisible());
}

// `dikto --settings` opens the Settings page, whichever page was shown before.
TEST_F(TrayShellTest, TheSettingsVerbOpensTheSettingsPage) {
    QQuickWindow *window = shell_->window();
    ASSERT_NE(window, nullptr);
    const auto page = [&] {
        const QVariantList navigation = window->property("navigation").toList();
        const int index = window->property("currentPage").toInt();
        return index >= 0 && index < navigation.size()
                   ? navigation.at(index).toMap().value(QStringLiteral("source")).toString()
                   : QString();
    };
    ASSERT_EQ(page(), "pages/DictationPage.qml");
    shell_->hideToTray();

    shell_->handleVerb(QStringLiteral("settings"));

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(page(), "pages/SettingsPage.qml");
    shell_->handleVerb(QStringLiteral("focus"));
    EXPECT_EQ(page(), "pages/SettingsPage.qml") << "showing the window keeps the page";
}

TEST_F(TrayShellTest, NotificationsAppearOnlyWhileTheWindowIsInactive) {
    QQuickWindow *window = shell_->window();
    ASSERT_NE(window, nullptr);
    window->requestActivate();
    testing::wait_until([&] { return window->isActive(); }, std::chrono::seconds(3));
    if (window->isActive()) {
        shell_->notify(QStringLiteral("While active"), QStringLiteral("hidden"));
    }
    window->hide();
    ASSERT_TRUE(testing::wait_until([&] { return !window->isActive(); }));
    shell_->notify(QStringLiteral("Transcription ready"), QStringLiteral("hej"));

    EXPECT_TRUE(testing::wait_until([] { return notes().contains("Transcription ready\thej"); }))
        << notes().toStdString();
    EXPECT_FALSE(notes().contains("While active"));
}

TEST_F(TrayShellTest, LanguageSwitchIsAnnouncedWhenNotificationsAreOn) {
    shell_->window()->hide();
    SettingsService *settings = shell_->settings();
    settings->setNotificationsEnabled(false);
    settings->setActiveLanguage(settings->active_language_value() == "en" ? "sv" : "en");
    settings->setNotificationsEnabled(true);
    settings->setActiveLanguage(QStringLiteral("ml"));

    EXPECT_TRUE(testing::wait_until([] {
        return notes().contains("Dictation language\tMultilingual");
    })) << notes().toStdString();
    EXPECT_EQ(notes().count("Dictation language"), 1);
}

// The desktop's notification service tells what went wrong while the window is away, with or
// without a tray, unless the user turned notifications off.
TEST_F(TrayShellTest, ProblemsAreToldWhileTheWindowIsAwayEvenWithoutATray) {
    shell_.reset();
    shell_ = std::make_unique<DiktoShell>(*qApp, nullptr, false);
    ASSERT_EQ(shell_->tray(), nullptr);
    QQuickWindow *window = shell_->window();
    ASSERT_NE(window, nullptr);
    window->hide();
    ASSERT_TRUE(testing::wait_until([&] { return !window->isActive(); }));
    SettingsService *settings = shell_->settings();

    settings->setNotificationsEnabled(false);
    shell_->dictation()->transcribeAudioFile(home_.path() + "/gone.wav");
    settings->setNotificationsEnabled(true);
    shell_->dictation()->transcribeAudioFile(home_.path() + "/missing.wav");
    // With no model in a fresh home, the dictation cannot start.
    shell_->dictation()->toggle();

    EXPECT_TRUE(testing::wait_until([] {
        return notes().contains("No speech model installed\tDownload a model on the Models page");
    })) << notes().toStdString();
    EXPECT_TRUE(notes().contains(
        "Audio file not found\tChoose an existing audio file.\tDikto\tse.brightquill.dikto\t"
        "se.brightquill.dikto\n"))
        << notes().toStdString();
    EXPECT_EQ(notes().count("Audio file not found"), 1) << "told once notifications were on";
}

}  // namespace
}  // namespace dikto::app
