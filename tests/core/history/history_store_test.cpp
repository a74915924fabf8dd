// SPDX-License-Identifier: MIT
#include "core/history/history_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <thread>

namespace dikto::history {
namespace {

const QDateTime NOON(QDate(2026, 5, 20), QTime(12, 0, 0), Qt::UTC);

QStringList texts(const std::vector<HistoryEntry> &entries) {
    QStringList list;
    for (const HistoryEntry &entry : entries) {
        list << entry.text;
    }
    return list;
}

class HistoryStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return (dir_.path() + "/data/history.db").toStdString(); }

    QTemporaryDir dir_;
    HistoryStore store_{file()};
};

TEST_F(HistoryStoreTest, ListsNewestFirstAndSameSecondByInsertion) {
    store_.add("middle", "Whisper base", 30, NOON);
    store_.add("oldest", "Whisper base", 30, NOON.addSecs(-60));
    store_.add("newest, first of its second", "Groq whisper-large-v3", 30, NOON.addSecs(60));
    store_.add("newest, second of its second", "Groq whisper-large-v3", 30,
               NOON.addSecs(60).addMSecs(900));

    const std::vector<HistoryEntry> entries = store_.recent();
    EXPECT_EQ(texts(entries), QStringList({"newest, second of its second",
                                           "newest, first of its second", "middle", "oldest"}));
    EXPECT_EQ(entries.front().ts, "2026-05-20T12:01:00+00:00") << "fractions are dropped";
    EXPECT_EQ(entries.front().source, "Groq whisper-large-v3");
    EXPECT_EQ(texts(store_.recent(2)).size(), 2);
}

TEST_F(HistoryStoreTest, AddingPrunesEntriesOlderThanTheRetention) {
    struct Case {
        int retention_days;
        int kept_age_s;     // this old still stays
        int dropped_age_s;  // this old goes
    };
    const int DAY = 86'400;
    for (const Case c : {Case{30, 30 * DAY, 30 * DAY + 1}, Case{1, DAY, DAY + 1},
                         Case{0, DAY, DAY + 1}, Case{-5, DAY, DAY + 1}}) {
        SCOPED_TRACE(c.retention_days);
        store_.purge();
        store_.add("at the cutoff", "m", 9999, NOON.addSecs(-c.kept_age_s));
        store_.add("just past it", "m", 9999, NOON.addSecs(-c.dropped_age_s));
        store_.add("now", "m", c.retention_days, NOON);
        EXPECT_EQ(texts(store_.recent()), QStringList({"now", "at the cutoff"}));
    }
}

TEST_F(HistoryStoreTest, KeepsHostileTextIntact) {
    const QString hostile[] = {
        QStringLiteral("it's \"quoted\"; ok"),
        QStringLiteral("'); DROP TABLE history;--"),
        QStringLiteral("Smörgåsbord, 東京, emoji 🎤, nul\u0000inside"),
        QString(1'000'000, QLatin1Char('x')),
    };
    for (const QString &text : hostile) {
        store_.add(text, text.left(40), 30, NOON);
    }
    const QStringList stored = texts(store_.recent());
    ASSERT_EQ(stored.size(), 4);
    for (const QString &text : hostile) {
        EXPECT_TRUE(stored.contains(text)) << text.left(40).toStdString();
    }
}

TEST_F(HistoryStoreTest, SearchMatchesTextOrSourceLiterallyAndIgnoresCase) {
    store_.add("a 100% sure thing", "Whisper base", 30, NOON);
    store_.add("100 percent", "Whisper base", 30, NOON.addSecs(1));
    store_.add("snake_case and back\\slash", "Whisper base", 30, NOON.addSecs(2));
    store_.add("snakeXcase", "Deepgram nova-3", 30, NOON.addSecs(3));
    store_.add("ÅNGEST i Örebro 🎤 on", "Whisper base", 30, NOON.addSecs(4));
    store_.add("angest i orebro", "Whisper base", 30, NOON.addSecs(5));

    EXPECT_EQ(texts(store_.search("100%")), QStringList{"a 100% sure thing"});
    EXPECT_EQ(texts(store_.search("e_c")), QStringList{"snake_case and back\\slash"});
    EXPECT_EQ(texts(store_.search("k\\s")), QStringList{"snake_case and back\\slash"});
    EXPECT_EQ(texts(store_.search("SNAKE")),
              QStringList({"snakeXcase", "snake_case and back\\slash"}));
    EXPECT_EQ(texts(store_.search("deepgram")), QStringList{"snakeXcase"});
    EXPECT_EQ(texts(store_.search("ångest i ö")), QStringList{"ÅNGEST i Örebro 🎤 on"});
    EXPECT_EQ(texts(store_.search("🎤 ON")), QStringList{"ÅNGEST i Örebro 🎤 on"});
    EXPECT_TRUE(store_.search("'; --").empty());
    EXPECT_EQ(store_.search("e", 2).size(), 2);
}

// Every byte of the database and its write-ahead log.
QByteArray stored_bytes(const std::filesystem::path &database) {
    QByteArray bytes;
    for (const char *suffix : {"", "-wal"}) {
        QFile file(QString::fromStdString(database.string()) + QLatin1String(suffix));
        if (file.open(QIODevice::ReadOnly)) {
            bytes += file.readAll();
        }
    }
    return bytes;
}

TEST_F(HistoryStoreTest, PurgeLeavesNoTranscriptInTheFilesAndShrinksThem) {
    const QByteArray secret = "the password is marmalade-7731";
    for (int i = 0; i < 200; ++i) {
        store_.add(QString::fromUtf8(secret) + QString::number(i), "m", 30, NOON.addSecs(i));
    }
    const qsizetype full_size = stored_bytes(file()).size();
    ASSERT_TRUE(stored_bytes(file()).contains(secret));

    store_.purge();

    EXPECT_TRUE(store_.recent().empty());
    EXPECT_LT(stored_bytes(file()).size(), full_size);
    EXPECT_FALSE(stored_bytes(file()).contains(secret));
}

TEST_F(HistoryStoreTest, RemoveLeavesNoTraceOfTheEntryInTheFiles) {
    const QByteArray secret = "the password is marmalade-7731";
    store_.add("keep", "m", 30, NOON);
    store_.add(QString::fromUtf8(secret), "m", 30, NOON.addSecs(1));
    store_.add("keep too", "m", 30, NOON.addSecs(2));
    ASSERT_TRUE(stored_bytes(file()).contains(secret));

    store_.remove(store_.search(QString::fromUtf8(secret)).front().id);

    EXPECT_EQ(texts(store_.recent()), QStringList({"keep too", "keep"}));
    EXPECT_FALSE(stored_bytes(file()).contains(secret));
}

TEST_F(HistoryStoreTest, FilesAreForTheUserOnly) {
    store_.add("private", "m", 30, NOON);
    for (const char *suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        struct stat info {};
        ASSERT_EQ(::stat((file().string() + suffix).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600);
    }
}

// An existing history that others could read is made user-only; a link to another file, such as
// another application's database, is refused and that file left untouched.
TEST_F(HistoryStoreTest, AnOpenFileIsTightenedAndALinkRefused) {
    store_.add("private", "m", 30, NOON);
    store_.close();
    ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
    HistoryStore reopened(file());
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    reopened.close();

    const std::filesystem::path other = dir_.path().toStdString() + "/other-application.db";
    {
        QFile foreign(QString::fromStdString(other.string()));
        ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    }
    const std::filesystem::path link = dir_.path().toStdString() + "/data/linked.db";
    std::filesystem::create_symlink(other, link);
    EXPECT_THROW(HistoryStore{link}, storage::DatabaseError);
    EXPECT_EQ(std::filesystem::file_size(other), 0u) << "nothing was written through the link";
}

TEST_F(HistoryStoreTest, ReopensWhatWasStoredAndRefusesWorkAfterClose) {
    store_.add("survives", "m", 30, NOON);
    store_.close();
    EXPECT_THROW(store_.recent(), storage::DatabaseError);
    EXPECT_EQ(texts(HistoryStore(file()).recent()), QStringList{"survives"});
}

TEST_F(HistoryStoreTest, ConcurrentAddsAllLandWhileOthersRead) {
    const auto writer = [this](const QString &source) {
        for (int i = 0; i < 200; ++i) {
            store_.add(QString::number(i), source, 30, NOON);
        }
    };
    std::thread first(writer, QStringLiteral("first"));
    std::thread second(writer, QStringLiteral("second"));
    std::thread reader([this] {
        for (int i = 0; i < 100; ++i) {
            store_.recent(10);
            store_.search(QStringLiteral("1"), 10);
        }
    });
    first.join();
    second.join();
    reader.join();
    EXPECT_EQ(store_.recent(1'000).size(), 400u);
}

}  // namespace
}  // namespace dikto::history
