#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPalette>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "app/dikto_shell.h"
#include "core/hotkeys/hotkey_manager.h"
#include "core/inject/router/output_router.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_test.h"

namespace dikto::app {
namespace {

using testing::dark_palette;
using testing::qml_warnings;

// Loads the real window on the display and checks what a user would see.
class MainWindowTest : public testing::WindowTest {
protected:
    QImage show_and_grab() {
        shell_ = std::make_unique<DiktoShell>(*qApp);
        QQuickWindow *window = shell_->window();
        EXPECT_NE(window, nullptr);
        if (window == nullptr) {
            return {};
        }
        EXPECT_TRUE(wait_until_shown(window));
        testing::wait_until([] { return false; }, std::chrono::milliseconds(300));
        return window->grabWindow();
    }
};

TEST_F(MainWindowTest, LoadsWithoutErrorsInTheLightPalette) {
    const QImage image = show_and_grab();
    save(image, QStringLiteral("main-window-light.png"));

    EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(distinct_colours(image), 20) << "the window looks blank";
    EXPECT_EQ(QColor(image.pixel(image.width() - 5, image.height() - 5)), QColor("#f4f7f5"));
}

TEST_F(MainWindowTest, FollowsADarkDesktopPalette) {
    QApplication::setPalette(dark_palette());
    const QImage image = show_and_grab();
    save(image, QStringLiteral("main-window-dark.png"));

    EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(QColor(image.pixel(image.width() - 5, image.height() - 5)), QColor("#1a1e1c"));
}

TEST_F(MainWindowTest, EveryPageLoadsWithoutErrorsInBothPalettes) {
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? dark_palette() : QPalette());
        show_and_grab();
        QQuickWindow *window = shell_->window();
        const int pages = window->property("navigation").toList().size();
        ASSERT_GT(pages, 1);
        for (int page = 0; page < pages; ++page) {
            window->setProperty("currentPage", page);
            testing::wait_until([] { return false; }, std::chrono::milliseconds(200));
            const QImage image = window->grabWindow();
            save(image, QStringLiteral("page-%1-%2.png").arg(page).arg(dark ? "dark" : "light"));
            EXPECT_GT(distinct_colours(image), 20) << "page " << page << " looks blank";
        }
        EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
        shell_.reset();
    }
}

TEST_F(MainWindowTest, VerbsReachTheDictationAndFocusShowsTheWindow) {
    show_and_grab();
    AppController *controller = shell_->controller();

    shell_->handleVerb(QStringLiteral("toggle"));
    EXPECT_EQ(controller->state(), "error") << "no model is installed in a fresh home";
    QQuickItem *error = testing::find_item(shell_->window(), QStringLiteral("errorMessage"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->property("text").toString(), "No speech model installed");
    save(shell_->window()->grabWindow(), QStringLiteral("dictation-error.png"));
    // The error leads back into the guide that was left for later.
    QQuickItem *guide_button =
        testing::find_item(shell_->window(), QStringLiteral("errorRunSetupGuide"));
    ASSERT_NE(guide_button, nullptr);
    EXPECT_TRUE(guide_button->isVisible());

    shell_->handleVerb(QStringLiteral("stop"));
    shell_->handleVerb(QStringLiteral("launch-missiles"));
    EXPECT_EQ(controller->state(), "error");

    shell_->window()->hide();
    shell_->handleVerb(QStringLiteral("focus"));
    EXPECT_TRUE(shell_->window()->isVisible());
}

// On a desktop where one typing method works, the Text output page leads with it and tells the
// others as not needed instead of a column of red "Unavailable" badges.
TEST_F(MainWindowTest, TheTextOutputPageLeadsWithTheMethodThatWorks) {
    show_and_grab();
    QQuickWindow *window = shell_->window();
    QMetaObject::invokeMethod(window, "showPage",
                              Q_ARG(QVariant, QStringLiteral("pages/OutputPage.qml")));
    QQuickItem *methods = nullptr;
    ASSERT_TRUE(testing::wait_until([&] {
        methods = testing::find_item(window, QStringLiteral("deliveryMethods"));
        return methods != nullptr && methods->isVisible();
    }));
    const QVariantList statuses =
        shell_->router() != nullptr ? methods->property("statuses").toList() : QVariantList();
    ASSERT_FALSE(statuses.isEmpty());
    // xdotool types on this X display.
    const QVariantMap first = statuses.constFirst().toMap();
    EXPECT_EQ(first.value("id").toString(), "xdotool");
    EXPECT_EQ(first.value("active").toString(), "yes");
    EXPECT_FALSE(methods->property("numbered").toBool());
    for (const QVariant &status : statuses.mid(1)) {
        EXPECT_TRUE(status.toMap().value("notNeeded").toBool())
            << status.toMap().value("id").toString().toStdString();
    }
    testing::wait_until([] { return false; }, std::chrono::milliseconds(300));
    save(window->grabWindow(), QStringLiteral("output-light.png"));
}

// The card that explains binding `dikto --toggle` matters only while no global shortcut works,
// and its command can be copied.
TEST_F(MainWindowTest, TheToggleCommandCardShowsOnlyWhileNoShortcutWorks) {
    show_and_grab();
    QQuickWindow *window = shell_->window();
    QQuickItem *card = testing::find_item(window, QStringLiteral("toggleCommandCard"));
    ASSERT_NE(card, nullptr);
    HotkeyManager *hotkeys = shell_->hotkeys();
    ASSERT_NE(hotkeys, nullptr);

    hotkeys->stop();
    testing::wait_until([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(card->isVisible()) << "no shortcut works";
    scroll_into_view(testing::find_item(window, QStringLiteral("dictationPage")), card);
    testing::wait_until([] { return false; }, std::chrono::milliseconds(100));
    save(window->grabWindow(), QStringLiteral("dictation-toggle-command.png"));
    QGuiApplication::clipboard()->clear();
    QQuickItem *copy = testing::find_item(window, QStringLiteral("copyToggleCommandButton"));
    ASSERT_NE(copy, nullptr);
    QMetaObject::invokeMethod(copy, "clicked");
    EXPECT_TRUE(testing::wait_until(
        [] { return QGuiApplication::clipboard()->text() == QLatin1String("dikto --toggle"); }));

    // The X11 key listener works on this display.
    ASSERT_TRUE(hotkeys->start());
    ASSERT_TRUE(testing::wait_until([&] { return hotkeys->active_backend() != nullptr; }));
    EXPECT_TRUE(testing::wait_until([&] { return !card->isVisible(); })) << "a shortcut works";
}

// A disabled control looks disabled, in both appearances: its text takes the muted colour.
TEST_F(MainWindowTest, DisabledButtonsLookDisabledInBothPalettes) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(dark ? dark_palette() : QPalette());
        show_and_grab();
        QQuickWindow *window = shell_->window();
        QQuickItem *copy_all = testing::find_item(window, QStringLiteral("copyAllButton"));
        QQuickItem *editor = testing::find_item(window, QStringLiteral("editor"));
        ASSERT_NE(copy_all, nullptr);
        ASSERT_NE(editor, nullptr);
        const auto text_colour = [&] {
            return copy_all->property("contentItem")
                .value<QQuickItem *>()
                ->property("color")
                .value<QColor>();
        };
        const QObject *colors = window->property("colors").value<QObject *>();
        const QColor muted = colors->property("textMuted").value<QColor>();
        const QColor text = colors->property("text").value<QColor>();

        ASSERT_FALSE(copy_all->isEnabled()) << "nothing to copy yet";
        EXPECT_EQ(text_colour().name(), muted.name());
        editor->setProperty("text", QStringLiteral("dictated"));
        ASSERT_TRUE(testing::wait_until([&] { return copy_all->isEnabled(); }));
        EXPECT_EQ(text_colour().name(), text.name());

        // A change of appearance while the window is open recolours disabled controls too.
        shell_->settings()->setTheme(dark ? QStringLiteral("light") : QStringLiteral("dark"));
        editor->setProperty("text", QString());
        EXPECT_TRUE(testing::wait_until([&] {
            return text_colour().name() == colors->property("textMuted").value<QColor>().name();
        }));
        EXPECT_NE(colors->property("textMuted").value<QColor>().name(), muted.name());
        shell_.reset();
    }
}

// A window on another workspace, one the compositor does not map, or one hidden at once never
// draws its first frame, so its pages are not built; what the dictation hands over meanwhile must
// still be there when the user opens the window.
TEST_F(MainWindowTest, TranscriptsAndErrorsBeforeTheFirstFrameReachTheDictationPage) {
    shell_ = std::make_unique<DiktoShell>(*qApp);
    QQuickWindow *window = shell_->window();
    ASSERT_NE(window, nullptr);
    window->hide();
    shell_->settings()->setOutputMode(QStringLiteral("in_app"));
    // Delivered before the event loop ran: no frame, so no page, can exist yet.
    ASSERT_FALSE(window->property("pagesEnabled").toBool());
    ASSERT_EQ(testing::find_item(window, QStringLiteral("editor")), nullptr);

    shell_->router()->deliver(QStringLiteral("first words"));
    shell_->router()->deliver(QStringLiteral("second words"));
    shell_->handleVerb(QStringLiteral("toggle"));
    ASSERT_EQ(testing::find_item(window, QStringLiteral("editor")), nullptr);

    shell_->focusWindow();
    ASSERT_TRUE(wait_until_shown(window));
    ASSERT_TRUE(testing::wait_until(
        [&] { return testing::find_item(window, QStringLiteral("editor")) != nullptr; }));
    QQuickItem *editor = testing::find_item(window, QStringLiteral("editor"));
    EXPECT_EQ(editor->property("text").toString(), "first words\nsecond words");
    QQuickItem *error = testing::find_item(window, QStringLiteral("errorMessage"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->property("text").toString(), "No speech model installed");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(testing::find_item(window, QStringLiteral("errorHint"))->property("text").toString(),
              "Download a model on the Models page, or run the setup guide from there.");

    shell_->router()->deliver(QStringLiteral("third words"));
    EXPECT_EQ(editor->property("text").toString(), "first words\nsecond words\nthird words");
    EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
}

TEST_F(MainWindowTest, ShutdownRunsOnceAndDropsTheWindow) {
    show_and_grab();
    shell_->shutdown();
    EXPECT_EQ(shell_->window(), nullptr);
    shell_->shutdown();
    shell_->focusWindow();
    EXPECT_EQ(shell_->window(), nullptr);
}

}  // namespace
}  // namespace dikto::app
