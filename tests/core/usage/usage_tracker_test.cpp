// SPDX-License-Identifier: MIT
#include "core/usage/usage_tracker.h"
#include "core/storage/sqlite_database.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace dikto::usage {
namespace {

using storage::DatabaseError;

QDateTime utc(const char *stamp) {
    return QDateTime::fromString(QString::fromLatin1(stamp), Qt::ISODate).toUTC();
}

class UsageTrackerTest : public ::testing::Test {
protected:
    std::filesystem::path file(const char *name = "usage.db") const {
        return std::filesystem::path(dir_.path().toStdString()) / name;
    }

    QTemporaryDir dir_;
};

TEST_F(UsageTrackerTest, SummaryGroupsByUtcDayProviderAndModel) {
    UsageTracker tracker(file());
    const QString groq = QStringLiteral("groq");
    const QString turbo = QStringLiteral("whisper-large-v3-turbo");
    tracker.record(groq, turbo, 1000, 0, 0, std::nullopt, utc("2026-03-01T10:00:00Z"));
    tracker.record(groq, turbo, 2000, 0, 0, 100, utc("2026-03-01T23:59:59Z"));
    // 01:30 at +02:00 is still the 1st in UTC.
    tracker.record(groq, turbo, 4000, 0, 0, std::nullopt,
                   QDateTime::fromString(QStringLiteral("2026-03-02T01:30:00+02:00"), Qt::ISODate));
    tracker.record(groq, turbo, 500, 0, 0, std::nullopt, utc("2026-03-02T00:00:00Z"));
    tracker.record(QStringLiteral("openai"), QStringLiteral("proofread:gpt-4o-mini"), 0, 10, 20, 7,
                   utc("2026-03-02T08:00:00Z"));
    tracker.record(QStringLiteral("openai"), QStringLiteral("proofread:gpt-4o-mini"), 0, 5, 6, 3,
                   utc("2026-03-02T09:00:00Z"));
    // Byte order: upper case before lower case.
    tracker.record(QStringLiteral("openai"), QStringLiteral("Whisper"), 10, 0, 0, std::nullopt,
                   utc("2026-03-02T09:00:00Z"));

    EXPECT_EQ(tracker.daily_summary(),
              (std::vector<UsageRow>{
                  {"2026-03-02", "groq", turbo, 1, 500, 0, 0, std::nullopt},
                  {"2026-03-02", "openai", "Whisper", 1, 10, 0, 0, std::nullopt},
                  {"2026-03-02", "openai", "proofread:gpt-4o-mini", 2, 0, 15, 26, 10},
                  {"2026-03-01", "groq", turbo, 3, 7000, 0, 0, 100},
              }));
}

TEST_F(UsageTrackerTest, AnEventWithoutAMomentIsStampedNowInUtcToTheSecond) {
    UsageTracker tracker(file());
    const QDate before = QDateTime::currentDateTimeUtc().date();
    tracker.record(QStringLiteral("local"), QStringLiteral("base"), 1234);
    const QDate after = QDateTime::currentDateTimeUtc().date();

    const std::vector<UsageRow> rows = tracker.daily_summary();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].day == before.toString(Qt::ISODate) ||
                rows[0].day == after.toString(Qt::ISODate));
    tracker.close();
    storage::SqliteDatabase db(file());
    storage::Statement stamp = db.prepare("SELECT ts FROM events");
    ASSERT_TRUE(stamp.step());
    EXPECT_TRUE(stamp.text(0).contains(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\+00:00$"))));
}

TEST_F(UsageTrackerTest, TheSummaryIsBoundedByRowsNotDays) {
    UsageTracker tracker(file());
    {
        // Filled behind the tracker's back in one transaction: 3,000 single inserts take long.
        storage::SqliteDatabase db(file());
        storage::Transaction fill(db);
        const QDate first(2010, 1, 1);
        for (int day = 0; day < 3000; ++day) {
            db.prepare("INSERT INTO events (ts, provider, model) VALUES (?1, 'groq', 'm')")
                .bind(1,
                      first.addDays(day).toString(Qt::ISODate) + QStringLiteral("T12:00:00+00:00"))
                .run();
        }
        fill.commit();
    }

    const std::vector<UsageRow> rows = tracker.daily_summary();
    ASSERT_EQ(rows.size(), 2880u);
    EXPECT_EQ(rows.front().day, QDate(2010, 1, 1).addDays(2999).toString(Qt::ISODate));
    EXPECT_EQ(rows.back().day, QDate(2010, 1, 1).addDays(120).toString(Qt::ISODate));
    EXPECT_EQ(tracker.daily_summary(1).size(), 32u);
}

TEST_F(UsageTrackerTest, PurgeForgetsEveryEventAndRecordingGoesOn) {
    UsageTracker tracker(file());
    tracker.record(QStringLiteral("groq"), QStringLiteral("m"), 1000);
    tracker.record(QStringLiteral("openai"), QStringLiteral("m"), 1000);

    tracker.purge();
    EXPECT_TRUE(tracker.daily_summary().empty());

    tracker.record(QStringLiteral("groq"), QStringLiteral("m"), 5, 0, 0, std::nullopt,
                   utc("2026-01-01T00:00:00Z"));
    EXPECT_EQ(tracker.daily_summary().size(), 1u);
}

TEST_F(UsageTrackerTest, TheFileIsUserOnlyAndItsDirectoryIsCreated) {
    const std::filesystem::path nested =
        std::filesystem::path(dir_.path().toStdString()) / "a" / "b" / "usage.db";
    UsageTracker tracker(nested);
    struct stat info {};
    ASSERT_EQ(::stat(nested.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UsageTrackerTest, RecordsFromTwoThreadsAllArrive) {
    UsageTracker tracker(file());
    constexpr int PER_THREAD = 100;
    const auto record_many = [&tracker](const char *provider) {
        for (int i = 0; i < PER_THREAD; ++i) {
            tracker.record(QString::fromLatin1(provider), QStringLiteral("m"), 10, 1, 2, 3,
                           utc("2026-05-05T05:05:05Z"));
        }
    };
    std::thread transcription(record_many, "groq");
    std::thread proofreading(record_many, "openai");
    // The GUI thread reads the summary meanwhile.
    for (int i = 0; i < 20; ++i) {
        tracker.daily_summary();
    }
    transcription.join();
    proofreading.join();

    const std::vector<UsageRow> rows = tracker.daily_summary();
    ASSERT_EQ(rows.size(), 2u);
    for (const UsageRow &row : rows) {
        EXPECT_EQ(row, (UsageRow{"2026-05-05", row.provider, "m", PER_THREAD, 10 * PER_THREAD,
                                 PER_THREAD, 2 * PER_THREAD, 3 * PER_THREAD}));
    }
}

// Numbers come from services. One outside what an event can use is recorded as nothing, and a
// summary over rows stored before that check (or by a hand) neither overflows nor counts them.
TEST_F(UsageTrackerTest, ImplausibleAmountsNeitherCountNorOverflowTheSums) {
    const QString model = QStringLiteral("m");
    const QDateTime day = utc("2026-03-01T10:00:00Z");
    {
        UsageTracker tracker(file());
        tracker.record(QStringLiteral("a"), model, 1000, 10, 20, 30, day);
        tracker.record(QStringLiteral("a"), model, -5, 9'000'000'000'000'000'000, -1,
                       2'000'000'000'000, day);
        tracker.record(QStringLiteral("a"), model, UsageTracker::MAX_AUDIO_MS + 1,
                       UsageTracker::MAX_TOKENS, UsageTracker::MAX_TOKENS + 1, -7, day);
        EXPECT_EQ(tracker.daily_summary(),
                  (std::vector<UsageRow>{
                      {"2026-03-01", "a", model, 3, 1000, 10 + UsageTracker::MAX_TOKENS, 20, 30}}));
    }
    {
        storage::SqliteDatabase raw(file());
        for (int copy = 0; copy < 2; ++copy) {
            raw.exec(
                "INSERT INTO events (ts, provider, model, audio_ms, tokens_in, tokens_out, "
                "cost_uusd) VALUES ('2026-03-02T00:00:00Z', 'b', 'm', 9000000000000000000, "
                "9000000000000000000, 9000000000000000000, 9000000000000000000)");
        }
    }
    UsageTracker tracker(file());
    EXPECT_EQ(tracker.daily_summary().front(),
              (UsageRow{"2026-03-02", "b", model, 2, 0, 0, 0, std::nullopt}));
}

TEST_F(UsageTrackerTest, AClosedTrackerRaises) {
    UsageTracker tracker(file());
    tracker.close();
    EXPECT_THROW(tracker.record(QStringLiteral("groq"), QStringLiteral("m")), DatabaseError);
    EXPECT_THROW(tracker.daily_summary(), DatabaseError);
}

// A file that is not ours is refused, and left as it was.
TEST_F(UsageTrackerTest, AFileThatIsNoUsageDatabaseIsRefusedUntouched) {
    struct Case {
        const char *name;
        std::function<void(const std::filesystem::path &)> make;
    };
    const auto with_schema = [](const char *sql) {
        return [sql](const std::filesystem::path &path) {
            storage::SqliteDatabase db(path);
            db.exec(sql);
        };
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::filesystem::path &path) {
             QFile out(QString::fromStdString(path.string()));
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write(QByteArray(4096, 'x'));
         }},
        {"another application's database",
         with_schema("CREATE TABLE notes (id INTEGER, body TEXT)")},
        {"an events table of another shape",
         with_schema("CREATE TABLE events (id INTEGER, ts TEXT)")},
        {"our table beside a foreign one",
         with_schema("CREATE TABLE events (id INTEGER PRIMARY KEY, ts TEXT NOT NULL, provider TEXT "
                     "NOT NULL, model TEXT NOT NULL, audio_ms INTEGER NOT NULL DEFAULT 0, "
                     "tokens_in INTEGER NOT NULL DEFAULT 0, tokens_out INTEGER NOT NULL DEFAULT 0, "
                     "cost_uusd INTEGER); CREATE TABLE notes (body TEXT)")},
    };
    for (const Case &test_case : cases) {
        SCOPED_TRACE(test_case.name);
        const std::filesystem::path path = file(test_case.name);
        test_case.make(path);
        QFile before_file(QString::fromStdString(path.string()));
        ASSERT_TRUE(before_file.open(QIODevice::ReadOnly));
        const QByteArray before = before_file.readAll();
        before_file.close();

        EXPECT_THROW(UsageTracker{path}, DatabaseError);

        QFile after_file(QString::fromStdString(path.string()));
        ASSERT_TRUE(after_file.open(QIODevice::ReadOnly));
        EXPECT_EQ(after_file.readAll(), before);
    }
}

TEST_F(UsageTrackerTest, AForeignDatabaseNamesTheFileInItsError) {
    {
        storage::SqliteDatabase db(file());
        db.exec("CREATE TABLE notes (body TEXT)");
    }
    try {
        UsageTracker tracker(file());
        FAIL() << "opened a foreign database";
    } catch (const DatabaseError &error) {
        EXPECT_EQ(std::string(error.what()), file().string() + " is not a dikto usage database");
    }
}

TEST_F(UsageTrackerTest, AReadOnlyFileIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes to read-only files";
    }
    { UsageTracker created(file()); }
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read);
    EXPECT_THROW(UsageTracker{file()}, DatabaseError);
}

TEST_F(UsageTrackerTest, AnExistingUsageDatabaseOpensAgainWithItsEvents) {
    {
        UsageTracker first(file());
        first.record(QStringLiteral("groq"), QStringLiteral("m"), 1, 0, 0, std::nullopt,
                     utc("2026-01-01T00:00:00Z"));
    }
    UsageTracker again(file());
    EXPECT_EQ(again.daily_summary().size(), 1u);
}

}  // namespace
}  // namespace dikto::usage
