#pragma once

#include <QImage>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <memory>

#include "app/dikto_shell.h"
#include "tests/support/temp_home.h"

namespace dikto::testing {

// The warnings about QML files printed since the list was last cleared; filled by
// collect_qml_warnings once that is installed with qInstallMessageHandler.
QStringList &qml_warnings();
void collect_qml_warnings(QtMsgType type, const QMessageLogContext &context,
                          const QString &message);

// A dark desktop palette, as a dark colour scheme would give the application.
QPalette dark_palette();

// Base of the tests that show the real window on the display: a private home whose settings have
// the first-run guide finished, the Fusion style, QML warnings collected, and the shell and
// desktop palette undone afterwards.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Waits until the window is on the display with its pages built, which happens after its
    // first frame.
    static bool wait_until_shown(QQuickWindow *window);
    // Saves a screenshot under screenshots/ in the test's working folder.
    static void save(const QImage &image, const QString &name);
    // Scrolls the page (a Flickable) so that the item is in its upper third, or as near as the
    // page's length allows.
    static void scroll_into_view(QQuickItem *page, const QQuickItem *item);
    // A left click in the middle of the item, as a user makes it.
    static void click_centre(QQuickWindow *window, const QQuickItem *item);
    // Colours seen on a coarse grid: a blank window has very few.
    static int distinct_colours(const QImage &image);

    TempHome home_;
    std::unique_ptr<app::DiktoShell> shell_;

private:
    QtMessageHandler previous_handler_ = nullptr;
};

}  // namespace dikto::testing
