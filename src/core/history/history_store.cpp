// SPDX-License-Identifier: MIT
#include "core/history/history_store.h"

#include "core/paths/user_dirs.h"
#include "core/storage/utc_stamp.h"

#include <algorithm>

namespace dikto::history {
namespace {

using storage::DatabaseError;
using storage::SqliteDatabase;
using storage::Statement;
using storage::Transaction;

const std::vector<std::string> COLUMNS = {"id", "ts", "source", "text"};

// A database that already has a `history` table of another shape belongs to someone else; writing
// into it could destroy their data.
void check_schema(SqliteDatabase &db) {
    const std::vector<std::string> columns = db.columns("history");
    if (!columns.empty() && columns != COLUMNS) {
        throw DatabaseError(db.path().string() + " is not a dikto history database");
    }
}

// A LIKE pattern for the entries that may contain the query: LIKE ignores the case of ASCII
// letters only, so every other character of the query stands for any one character, and the
// caller decides. The query's own %, _ and the escape character match only themselves.
QString candidate_pattern(const QString &query) {
    QString pattern;
    pattern.reserve(query.size() + 2);
    pattern += QLatin1Char('%');
    for (const QChar c : query) {
        if (c.isHighSurrogate()) {
            continue;  // its low half stands for the whole character
        }
        if (c.unicode() >= 0x80) {
            pattern += QLatin1Char('_');
            continue;
        }
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) {
            pattern += QLatin1Char('\\');
        }
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

std::vector<HistoryEntry> read_entries(Statement &statement) {
    std::vector<HistoryEntry> entries;
    while (statement.step()) {
        entries.push_back(
            {statement.integer(0), statement.text(1), statement.text(2), statement.text(3)});
    }
    return entries;
}

}  // namespace

std::filesystem::path HistoryStore::default_path() {
    return paths::data_dir() / "history.db";
}

HistoryStore::HistoryStore(const std::filesystem::path &path) : db_(path) {
    check_schema(db_);
    // A rollback journal syncs the disk several times per entry (about 20 ms in all); with a
    // write-ahead log an entry costs no sync, and a power cut can lose only the last entries.
    db_.exec("PRAGMA journal_mode = WAL");
    db_.exec("PRAGMA synchronous = NORMAL");
    Transaction transaction(db_);
    db_.exec(
        "CREATE TABLE IF NOT EXISTS history (id INTEGER PRIMARY KEY, ts TEXT NOT NULL, "
        "source TEXT NOT NULL, text TEXT NOT NULL)");
    db_.exec("CREATE INDEX IF NOT EXISTS idx_history_ts ON history (ts)");
    transaction.commit();
}

void HistoryStore::add(const QString &text, const QString &source, int retention_days,
                       const QDateTime &ts) {
    // Whole days of 24 hours: in UTC no clock change shortens one.
    const QDateTime moment = ts.toUTC();
    const QString stamp = storage::utc_stamp(moment);
    const QString cutoff = storage::utc_stamp(moment.addDays(-std::max(1, retention_days)));
    const std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    db_.prepare("INSERT INTO history (ts, source, text) VALUES (?1, ?2, ?3)")
        .bind(1, stamp)
        .bind(2, source)
        .bind(3, text)
        .run();
    db_.prepare("DELETE FROM history WHERE ts < ?1").bind(1, cutoff).run();
    transaction.commit();
}

std::vector<HistoryEntry> HistoryStore::recent(int limit) {
    const std::lock_guard lock(mutex_);
    Statement statement =
        db_.prepare("SELECT id, ts, source, text FROM history ORDER BY ts DESC, id DESC LIMIT ?1");
    statement.bind(1, std::int64_t{limit});
    return read_entries(statement);
}

std::vector<HistoryEntry> HistoryStore::search(const QString &query, int limit) {
    const std::lock_guard lock(mutex_);
    Statement candidates = db_.prepare(
        "SELECT id, ts, source, text FROM history "
        "WHERE text LIKE ?1 ESCAPE '\\' OR source LIKE ?1 ESCAPE '\\' "
        "ORDER BY ts DESC, id DESC");
    candidates.bind(1, candidate_pattern(query));
    std::vector<HistoryEntry> found;
    while (std::ssize(found) < limit && candidates.step()) {
        HistoryEntry entry{candidates.integer(0), candidates.text(1), candidates.text(2),
                           candidates.text(3)};
        if (entry.text.contains(query, Qt::CaseInsensitive) ||
            entry.source.contains(query, Qt::CaseInsensitive)) {
            found.push_back(std::move(entry));
        }
    }
    return found;
}

void HistoryStore::remove(std::int64_t id) {
    const std::lock_guard lock(mutex_);
    db_.prepare("DELETE FROM history WHERE id = ?1").bind(1, id).run();
    // The main file still holds the entry until a checkpoint, and the log its first version.
    db_.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

void HistoryStore::purge() {
    const std::lock_guard lock(mutex_);
    db_.exec("DELETE FROM history");
    // Gives the freed pages back to the file system, then empties the write-ahead log, which
    // still holds copies of the deleted pages: neither file keeps a page a transcript was on.
    db_.exec("VACUUM");
    db_.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

void HistoryStore::close() {
    const std::lock_guard lock(mutex_);
    db_.close();
}

}  // namespace dikto::history
