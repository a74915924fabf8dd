// SPDX-License-Identifier: MIT
#include "core/usage/usage_tracker.h"

#include "core/log/log.h"
#include "core/paths/user_dirs.h"
#include "core/storage/utc_stamp.h"

#include <algorithm>
#include <string>

namespace dikto::usage {

namespace {

// At most this many groups per day of the summary's bound.
constexpr std::int64_t ROWS_PER_DAY = 32;

const std::vector<std::string> EVENT_COLUMNS = {"id",       "ts",        "provider",   "model",
                                                "audio_ms", "tokens_in", "tokens_out", "cost_uusd"};

// Only a file holding nothing but our table (or nothing at all) is ours to write to.
void check_is_usage_database(storage::SqliteDatabase &db) {
    storage::Statement tables = db.prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\'");
    bool foreign = false;
    while (tables.step()) {
        foreign = foreign || tables.text(0) != QLatin1String("events");
    }
    const std::vector<std::string> columns = db.columns("events");
    if (foreign || (!columns.empty() && columns != EVENT_COLUMNS)) {
        throw storage::DatabaseError(db.path().string() + " is not a dikto usage database");
    }
}

// The amount, or nothing (logged) when it lies outside 0 to `most`.
std::optional<std::int64_t> plausible(std::int64_t amount, std::int64_t most, const char *what,
                                      const QString &provider, const QString &model) {
    if (amount >= 0 && amount <= most) {
        return amount;
    }
    log::logger("dikto.usage")
        .warning(QStringLiteral("Not recording %1 = %2 reported for %3/%4: outside 0 to %5")
                     .arg(QLatin1String(what))
                     .arg(amount)
                     .arg(provider, model)
                     .arg(most));
    return std::nullopt;
}

// SUM of a column's values within 0 to `most`: sums of plausible amounts cannot overflow, and
// anything stored before the values were checked is left out rather than breaking the summary.
std::string bounded_sum(const char *column, std::int64_t most) {
    return "SUM(CASE WHEN " + std::string(column) + " BETWEEN 0 AND " + std::to_string(most) +
           " THEN " + column + " ELSE 0 END)";
}

}  // namespace

std::filesystem::path UsageTracker::default_path() {
    return paths::data_dir() / "usage.db";
}

UsageTracker::UsageTracker(std::optional<std::filesystem::path> path)
    : path_(path ? *path : default_path()), db_(path_) {
    check_is_usage_database(db_);
    storage::Transaction schema(db_);
    db_.exec(
        "CREATE TABLE IF NOT EXISTS events ("
        " id INTEGER PRIMARY KEY,"
        " ts TEXT NOT NULL,"
        " provider TEXT NOT NULL,"
        " model TEXT NOT NULL,"
        " audio_ms INTEGER NOT NULL DEFAULT 0,"
        " tokens_in INTEGER NOT NULL DEFAULT 0,"
        " tokens_out INTEGER NOT NULL DEFAULT 0,"
        " cost_uusd INTEGER)");
    db_.exec("CREATE INDEX IF NOT EXISTS idx_events_day ON events (provider, model, ts)");
    schema.commit();
}

void UsageTracker::record(const QString &provider, const QString &model, std::int64_t audio_ms,
                          std::int64_t tokens_in, std::int64_t tokens_out,
                          std::optional<std::int64_t> cost_uusd, std::optional<QDateTime> ts) {
    const QString stamp = storage::utc_stamp(ts ? *ts : QDateTime::currentDateTimeUtc());
    audio_ms = plausible(audio_ms, MAX_AUDIO_MS, "audio_ms", provider, model).value_or(0);
    tokens_in = plausible(tokens_in, MAX_TOKENS, "tokens_in", provider, model).value_or(0);
    tokens_out = plausible(tokens_out, MAX_TOKENS, "tokens_out", provider, model).value_or(0);
    if (cost_uusd) {
        cost_uusd = plausible(*cost_uusd, MAX_COST_UUSD, "cost_uusd", provider, model);
    }
    const std::lock_guard lock(mutex_);
    storage::Transaction insert(db_);
    db_.prepare(
           "INSERT INTO events (ts, provider, model, audio_ms, tokens_in, tokens_out, cost_uusd)"
           " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .bind(1, stamp)
        .bind(2, provider)
        .bind(3, model)
        .bind(4, audio_ms)
        .bind(5, tokens_in)
        .bind(6, tokens_out)
        .bind(7, cost_uusd)
        .run();
    insert.commit();
}

std::vector<UsageRow> UsageTracker::daily_summary(int limit_days) const {
    const std::lock_guard lock(mutex_);
    const std::string cost_known = "cost_uusd BETWEEN 0 AND " + std::to_string(MAX_COST_UUSD);
    const std::string sql =
        "SELECT substr(ts, 1, 10) AS day, provider, model, COUNT(*), " +
        bounded_sum("audio_ms", MAX_AUDIO_MS) + ", " + bounded_sum("tokens_in", MAX_TOKENS) + ", " +
        bounded_sum("tokens_out", MAX_TOKENS) + ", " + bounded_sum("cost_uusd", MAX_COST_UUSD) +
        ", COUNT(CASE WHEN " + cost_known +
        " THEN 1 END) FROM events GROUP BY day, provider, model"
        " ORDER BY day DESC, provider COLLATE BINARY, model COLLATE BINARY LIMIT ?1";
    storage::Statement summary = db_.prepare(sql.c_str());
    summary.bind(1, std::max<std::int64_t>(0, limit_days) * ROWS_PER_DAY);
    std::vector<UsageRow> rows;
    while (summary.step()) {
        UsageRow row{summary.text(0),    summary.text(1),    summary.text(2),   summary.integer(3),
                     summary.integer(4), summary.integer(5), summary.integer(6)};
        if (summary.integer(8) > 0) {
            row.cost_uusd = summary.integer(7);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void UsageTracker::purge() {
    const std::lock_guard lock(mutex_);
    storage::Transaction remove(db_);
    db_.exec("DELETE FROM events");
    remove.commit();
    db_.exec("VACUUM");
}

void UsageTracker::close() {
    const std::lock_guard lock(mutex_);
    db_.close();
}

}  // namespace dikto::usage
