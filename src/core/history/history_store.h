// SPDX-License-Identifier: MIT
#pragma once

#include "core/storage/sqlite_database.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

namespace dikto::history {

inline constexpr int RECENT_LIMIT = 200;

// One finished dictation as stored. `ts` is "YYYY-MM-DDTHH:MM:SS+00:00" (UTC).
struct HistoryEntry {
    std::int64_t id = 0;
    QString ts;
    QString source;
    QString text;

    bool operator==(const HistoryEntry &) const = default;
};

// The dictation history: one SQLite file with the table `history`. Every method may be called
// from any thread; each raises storage::DatabaseError when the database fails.
class HistoryStore {
public:
    // data_dir()/history.db
    static std::filesystem::path default_path();

    // Opens or creates the database with its table and index. Raises DatabaseError when the file
    // cannot be opened or written, is no database, or holds a `history` table of another shape.
    explicit HistoryStore(const std::filesystem::path &path = default_path());

    const std::filesystem::path &path() const { return db_.path(); }

    // Stores the text stamped with `ts` and, in the same transaction, drops every entry older
    // than `ts` minus max(1, retention_days) days.
    void add(const QString &text, const QString &source, int retention_days,
             const QDateTime &ts = QDateTime::currentDateTimeUtc());
    // Newest first (by stamp, then by insertion), at most `limit` entries.
    std::vector<HistoryEntry> recent(int limit = RECENT_LIMIT);
    // Entries whose text or source contains `query` regardless of case, newest first, at most
    // `limit`. The query is plain text: % and _ in it match only themselves.
    std::vector<HistoryEntry> search(const QString &query, int limit = RECENT_LIMIT);
    // Deletes one entry; no copy of its text stays readable in the database's files.
    void remove(std::int64_t id);
    // Deletes every entry and shrinks the files; no transcript stays readable in them.
    void purge();
    void close();

private:
    // Guards db_: the one connection is shared by every caller, and an entry with its pruning
    // must not interleave with another writer's.
    std::mutex mutex_;
    storage::SqliteDatabase db_;
};

}  // namespace dikto::history
