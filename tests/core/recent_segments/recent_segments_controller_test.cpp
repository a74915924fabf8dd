// SPDX-License-Identifier: MIT
#include "core/recent_segments/recent_segments_controller.h"

#include "core/settings/settings_service.h"
#include "tests/support/temp_home.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace dikto {
namespace {

class RecentSegmentsTest : public ::testing::Test {
protected:
    QStringList texts() const {
        QStringList list;
        for (const QVariant &row : recent_.rows()) {
            list << row.toMap().value(QStringLiteral("text")).toString();
        }
        return list;
    }

    testing::TempHome home_;
    SettingsService settings_{home_.path() + QStringLiteral("/config.json")};
    QStringList clipboard_;
    RecentSegmentsController recent_{settings_, nullptr,
                                     [] { return QDateTime(QDate(2026, 3, 9), QTime(7, 5, 59)); },
                                     [this](const QString &text) {
                                         clipboard_ << text;
                                         return true;
                                     }};
};

TEST_F(RecentSegmentsTest, KeepsTheNewestWithinTheLimit) {
    for (const char *text : {"one", "two", "two", "", "three", "four", "five", "six"}) {
        recent_.record(QString::fromUtf8(text), QStringLiteral("Whisper base"));
    }
    EXPECT_EQ(texts(), QStringList({"six", "five", "four", "three", "two"}));
    const QVariantMap newest = recent_.rows().constFirst().toMap();
    EXPECT_EQ(newest.value("ts").toString(), "2026-03-09 07:05");
    EXPECT_EQ(newest.value("source").toString(), "Whisper base");

    QSignalSpy changed(&recent_, &RecentSegmentsController::rowsChanged);
    settings_.setRecentSegmentsLimit(2);
    EXPECT_EQ(texts(), QStringList({"six", "five"}));
    settings_.setRecentSegmentsLimit(9);
    EXPECT_EQ(texts().size(), 2) << "raising the limit brings nothing back";
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(RecentSegmentsTest, SwitchingOffForgetsAndIgnores) {
    recent_.record(QStringLiteral("kept for now"), {});
    QSignalSpy changed(&recent_, &RecentSegmentsController::rowsChanged);
    settings_.setRecentSegmentsEnabled(false);
    EXPECT_TRUE(recent_.rows().isEmpty());
    recent_.record(QStringLiteral("ignored"), {});
    recent_.clear();
    EXPECT_TRUE(recent_.rows().isEmpty());
    EXPECT_EQ(changed.count(), 1) << "clearing an empty list is no change";
}

TEST_F(RecentSegmentsTest, CopyPutsOnlyRealTextOnTheClipboard) {
    EXPECT_FALSE(recent_.copy(QString()));
    EXPECT_TRUE(recent_.copy(QStringLiteral("again")));
    EXPECT_EQ(clipboard_, QStringList{"again"});
}

}  // namespace
}  // namespace dikto
