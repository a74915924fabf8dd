// SPDX-License-Identifier: MIT
#include "core/history/history_controller.h"

#include "core/history/history_store.h"
#include "core/paths/user_dirs.h"
#include "core/recordings/kept_texts.h"
#include "core/settings/settings_service.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace dikto {
namespace {

using history::HistoryStore;

QStringList texts(const QVariantList &rows) {
    QStringList list;
    for (const QVariant &row : rows) {
        list << row.toMap().value(QStringLiteral("text")).toString();
    }
    return list;
}

class HistoryControllerTest : public ::testing::Test {
protected:
    HistoryControllerTest() {
        settings_.setHistoryEnabled(true);
        auto store = std::make_unique<HistoryStore>(path_);
        store_ = store.get();
        controller_ = std::make_unique<HistoryController>(settings_, nullptr, std::move(store),
                                                          [this](const QString &text) {
                                                              clipboard_ << text;
                                                              return true;
                                                          });
    }

    testing::TempHome home_;
    SettingsService settings_{home_.path() + QStringLiteral("/config.json")};
    const std::filesystem::path path_ = (home_.path() + "/history.db").toStdString();
    QStringList clipboard_;
    HistoryStore *store_ = nullptr;
    std::unique_ptr<HistoryController> controller_;
};

TEST_F(HistoryControllerTest, RecordsOnlyRealTextWhileHistoryIsOn) {
    controller_->record(QStringLiteral("kept"), QStringLiteral("Whisper base"));
    controller_->record(QString(), QStringLiteral("Whisper base"));
    settings_.setHistoryEnabled(false);
    controller_->record(QStringLiteral("ignored"), QStringLiteral("Whisper base"));

    EXPECT_EQ(texts(controller_->rows()), QStringList{"kept"})
        << "a new dictation shows without a search";
}

TEST_F(HistoryControllerTest, RecordingPrunesWithTheRetentionSetting) {
    settings_.setHistoryRetentionDays(1);
    store_->add("two days old", "m", 30, QDateTime::currentDateTimeUtc().addDays(-2));
    controller_->record(QStringLiteral("fresh"), QStringLiteral("m"));
    controller_->refresh();
    EXPECT_EQ(texts(controller_->rows()), QStringList{"fresh"});
}

TEST_F(HistoryControllerTest, RowsShowMinutesInUtc) {
    store_->add("hello", "Whisper base", 30,
                QDateTime(QDate(2026, 5, 20), QTime(23, 59, 58), Qt::OffsetFromUTC, 7200));
    controller_->refresh();
    ASSERT_EQ(controller_->rows().size(), 1);
    const QVariantMap row = controller_->rows().constFirst().toMap();
    EXPECT_EQ(row.value("ts").toString(), "2026-05-20 21:59");
    EXPECT_EQ(row.value("source").toString(), "Whisper base");
    EXPECT_EQ(row.value("text").toString(), "hello");
    EXPECT_EQ(row.value("id").toLongLong(), store_->recent().front().id);
}

TEST_F(HistoryControllerTest, FilterRemoveAndPurgeRefreshTheRows) {
    const QDateTime noon(QDate(2026, 5, 20), QTime(12, 0), Qt::UTC);
    store_->add("buy marmalade", "Whisper base", 30, noon);
    store_->add("call the bank", "Whisper base", 30, noon.addSecs(1));
    store_->add("Marmalade again", "Whisper base", 30, noon.addSecs(2));
    QSignalSpy rows_changed(controller_.get(), &HistoryController::rowsChanged);
    QSignalSpy filter_changed(controller_.get(), &HistoryController::filterChanged);

    controller_->setFilter(QStringLiteral("marmalade"));
    controller_->setFilter(QStringLiteral("marmalade"));
    EXPECT_EQ(texts(controller_->rows()), QStringList({"Marmalade again", "buy marmalade"}));
    EXPECT_EQ(filter_changed.count(), 1);

    controller_->remove(controller_->rows().constFirst().toMap().value("id").toLongLong());
    EXPECT_EQ(texts(controller_->rows()), QStringList{"buy marmalade"});

    controller_->setFilter(QString());
    EXPECT_EQ(texts(controller_->rows()), QStringList({"call the bank", "buy marmalade"}));

    controller_->purge();
    EXPECT_TRUE(controller_->rows().isEmpty());
    EXPECT_EQ(rows_changed.count(), 4);
}

TEST_F(HistoryControllerTest, CopyPutsOnlyRealTextOnTheClipboard) {
    EXPECT_FALSE(controller_->copy(QString()));
    EXPECT_TRUE(controller_->copy(QStringLiteral("again")));
    EXPECT_EQ(clipboard_, QStringList{"again"});
}

TEST_F(HistoryControllerTest, AFailedReadIsShownNotAnEmptyHistory) {
    controller_->record(QStringLiteral("kept"), QStringLiteral("m"));
    ASSERT_TRUE(controller_->readProblem().isEmpty());
    store_->close();

    controller_->refresh();

    EXPECT_TRUE(controller_->rows().isEmpty());
    EXPECT_FALSE(controller_->readProblem().isEmpty());
}

TEST_F(HistoryControllerTest, AFailingWriteIsLoggedWithoutTheText) {
    testing::LogCapture log("dikto.history");
    store_->close();
    EXPECT_NO_THROW(controller_->record(QStringLiteral("secret words"), QStringLiteral("m")));
    const std::vector<log::Record> records = log.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records.front().message.find("history_add_failed"), std::string::npos);
    EXPECT_EQ(records.front().message.find("secret words"), std::string::npos);
}

// Another program holding the database: a short lock is waited out; while it stays, each entry
// waits in the recordings folder and joins the history, in order, once the lock is gone.
TEST_F(HistoryControllerTest, ALockedDatabaseNeverDropsAnEntry) {
    const QString folder = QString::fromStdString((paths::state_dir() / "recordings").string());
    const recordings::KeptTexts waiting(folder, QStringLiteral("history"));
    storage::SqliteDatabase other(path_);
    std::thread brief([this] {
        storage::SqliteDatabase holder(path_);
        holder.exec("BEGIN EXCLUSIVE");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        holder.exec("COMMIT");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    controller_->record(QStringLiteral("while locked briefly"), QStringLiteral("m"));
    brief.join();
    EXPECT_EQ(texts(controller_->rows()), QStringList{"while locked briefly"});

    other.exec("BEGIN EXCLUSIVE");
    controller_->record(QStringLiteral("first"), QStringLiteral("m"));
    controller_->record(QStringLiteral("second"), QStringLiteral("m"));
    EXPECT_TRUE(controller_->writeProblem().contains(folder))
        << controller_->writeProblem().toStdString();
    EXPECT_EQ(waiting.all().size(), 2U);

    other.exec("COMMIT");
    controller_->record(QStringLiteral("third"), QStringLiteral("m"));
    EXPECT_EQ(texts(controller_->rows()),
              (QStringList{"third", "second", "first", "while locked briefly"}));
    EXPECT_TRUE(controller_->writeProblem().isEmpty());
    EXPECT_TRUE(waiting.all().empty());
}

TEST(HistoryControllerDefaultStore, CreatesTheDatabaseEvenWhileHistoryIsOff) {
    testing::TempHome home;
    SettingsService settings(home.path() + QStringLiteral("/config.json"));
    HistoryController controller(settings);
    EXPECT_TRUE(controller.available());
    EXPECT_TRUE(controller.problem().isEmpty());
    EXPECT_TRUE(std::filesystem::exists(paths::data_dir() / "history.db"));
}

void write_file(const std::filesystem::path &path, const QByteArray &bytes) {
    std::filesystem::create_directories(path.parent_path());
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray random_bytes() {
    std::mt19937 random(42);
    QByteArray bytes(8'192, Qt::Uninitialized);
    for (char &byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

TEST(HistoryControllerUnavailable, AnUnusableDatabaseLeavesHistoryOffAndDictationGoingOn) {
    struct Case {
        const char *name;
        std::function<void(const std::filesystem::path &)> prepare;
        bool needs_non_root = false;
    };
    const Case cases[] = {
        {"a text file", [](const auto &path) { write_file(path, "my notes\nnot a database\n"); }},
        {"random bytes", [](const auto &path) { write_file(path, random_bytes()); }},
        {"another program's history table",
         [](const auto &path) {
             storage::SqliteDatabase other(path);
             other.exec("CREATE TABLE history (url TEXT, visited INTEGER)");
             other.exec("INSERT INTO history VALUES ('https://example.org', 3)");
         }},
        {"a folder in the file's place",
         [](const auto &path) { std::filesystem::create_directories(path); }},
        {"a data folder that cannot be created",
         [](const auto &path) { write_file(path.parent_path(), "a file, not a folder"); }},
        {"a read-only database",
         [](const auto &path) {
             HistoryStore(path).add("old", "m", 30);
             std::filesystem::permissions(path, std::filesystem::perms::owner_read);
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needs_non_root && ::geteuid() == 0) {
            std::printf("skipped \"%s\": permissions do not bind root\n", c.name);
            continue;
        }
        testing::TempHome home;
        SettingsService settings(home.path() + QStringLiteral("/config.json"));
        settings.setHistoryEnabled(true);
        const std::filesystem::path path = HistoryStore::default_path();
        c.prepare(path);
        QFile file(QString::fromStdString(path.string()));
        const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();

        HistoryController controller(settings);

        EXPECT_FALSE(controller.available());
        EXPECT_TRUE(controller.problem().startsWith("History is unavailable: "))
            << controller.problem().toStdString();
        EXPECT_FALSE(controller.problemHint().isEmpty());
        EXPECT_NO_THROW(controller.record(QStringLiteral("still dictating"), QStringLiteral("m")));
        controller.refresh();
        controller.purge();
        EXPECT_TRUE(controller.rows().isEmpty());
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(file.readAll(), before) << "the file is left as it was";
        }
    }
}

}  // namespace
}  // namespace dikto
