// SPDX-License-Identifier: MIT
#pragma once

#include "core/storage/sqlite_database.h"
#include "core/usage/usage_row.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace dikto::usage {

// The local record of what each transcription and proofreading request used, one event per
// request, in micro-US-dollars where a cost is known. It does not look at the tracking setting:
// its callers record only while it is on.
//
// Thread-safe: workers record while the GUI thread reads the summary. Every operation raises
// storage::DatabaseError when the database fails.
class UsageTracker {
public:
    // The file the application uses: usage.db in the per-user data directory.
    static std::filesystem::path default_path();

    // Opens (creating the file, its directory and the table when missing). Raises
    // storage::DatabaseError when the file cannot be opened or written, is no database, or is a
    // database of something else.
    explicit UsageTracker(std::optional<std::filesystem::path> path = {});

    const std::filesystem::path &path() const { return path_; }

    // The largest amounts one event can plausibly use. A service's number outside 0 to these is
    // not recorded (it is logged and counts as nothing), and the summary ignores stored ones, so
    // that no sum can overflow.
    static constexpr std::int64_t MAX_AUDIO_MS = 24LL * 60 * 60 * 1000;
    static constexpr std::int64_t MAX_TOKENS = 10'000'000;
    static constexpr std::int64_t MAX_COST_UUSD = 1'000'000'000;  // 1,000 US dollars

    // One event, stamped with `ts` (the current time when absent) in UTC to the second.
    void record(const QString &provider, const QString &model, std::int64_t audio_ms = 0,
                std::int64_t tokens_in = 0, std::int64_t tokens_out = 0,
                std::optional<std::int64_t> cost_uusd = std::nullopt,
                std::optional<QDateTime> ts = std::nullopt);

    // Usage per (UTC day, provider, model), newest day first, then provider and model in byte
    // order; at most limit_days × 32 rows.
    std::vector<UsageRow> daily_summary(int limit_days = 90) const;

    // Deletes every event and compacts the file, so that nothing of them stays on disk.
    void purge();
    void close();

private:
    std::filesystem::path path_;
    // Guards db_: one connection shared by the transcription and proofreading workers (record)
    // and the GUI thread (summary, purge, close).
    mutable std::mutex mutex_;
    mutable storage::SqliteDatabase db_;
};

}  // namespace dikto::usage
