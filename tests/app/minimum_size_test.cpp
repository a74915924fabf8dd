// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "app/dikto_shell.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/window_test.h"

namespace dikto::app {
namespace {

bool is_card(const QQuickItem *item) {
    return QString::fromLatin1(item->metaObject()->className()).startsWith("Card_QMLTYPE");
}

bool shown(const QQuickItem *item) {
    for (const QQuickItem *up = item; up != nullptr; up = up->parentItem()) {
        if (!up->isVisible() || up->opacity() == 0) {
            return false;
        }
    }
    return true;
}

// Every visible item inside a card that reaches past the card's left or right edge.
void collect_overflow(QQuickItem *item, const QQuickItem *card, QStringList &overflow) {
    const QQuickItem *inner_card = is_card(item) ? item : card;
    if (!item->isVisible()) {
        return;
    }
    if (card != nullptr && item != card && item->width() > 0 && item->height() > 0) {
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRectF bounds = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        if (box.left() < bounds.left() - 1 || box.right() > bounds.right() + 1) {
            overflow << QStringLiteral("%1 \"%2\" [%3..%4] in card [%5..%6]")
                            .arg(QString::fromLatin1(item->metaObject()->className()),
                                 item->property("text").toString().left(40))
                            .arg(box.left())
                            .arg(box.right())
                            .arg(bounds.left())
                            .arg(bounds.right());
        }
    }
    for (QQuickItem *child : item->childItems()) {
        collect_overflow(child, inner_card, overflow);
    }
}

// The window at its smallest size: on every page, everything shown in a card stays inside it.
class MinimumSizeTest : public testing::WindowTest {};

TEST_F(MinimumSizeTest, EveryPageFitsItsCardsAtTheSmallestWindow) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (dark) {
            QApplication::setPalette(testing::dark_palette());
        }
        shell_ = std::make_unique<DiktoShell>(*qApp, nullptr, false);
        QQuickWindow *window = shell_->window();
        ASSERT_NE(window, nullptr);
        window->resize(window->minimumSize());
        ASSERT_TRUE(wait_until_shown(window));
        const QVariantList navigation = window->property("navigation").toList();
        for (int index = 0; index < navigation.size(); ++index) {
            const QString source = navigation[index].toMap().value("source").toString();
            SCOPED_TRACE(source.toStdString());
            window->setProperty("currentPage", index);
            testing::wait_until([] { return false; }, std::chrono::milliseconds(600));
            ASSERT_EQ(window->size(), window->minimumSize());
            QStringList overflow;
            collect_overflow(window->contentItem(), nullptr, overflow);
            EXPECT_TRUE(overflow.isEmpty()) << overflow.join('\n').toStdString();
            save(window->grabWindow(), QStringLiteral("minimum-%1-%2.png")
                                           .arg(source.section('/', -1).section('.', 0, 0),
                                                dark ? "dark" : "light"));
        }
        shell_.reset();
    }
}

}  // namespace
}  // namespace dikto::app
