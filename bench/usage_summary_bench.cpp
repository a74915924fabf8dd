// SPDX-License-Identifier: MIT
// The usage dashboard's summary over a year of heavy use: 365 days of 50 events each, spread over
// five providers and models. The summary is read on the GUI thread when the dialog opens or the
// currency changes; one event is recorded on a worker after each transcription.
// Run: build/bin/usage_summary_bench (medians of five repetitions)
#include <benchmark/benchmark.h>

#include "core/storage/sqlite_database.h"
#include "core/usage/usage_tracker.h"

#include <QDate>
#include <QTemporaryDir>

#include <array>
#include <memory>

namespace {

constexpr int DAYS = 365;
constexpr int EVENTS_PER_DAY = 50;
constexpr std::array<const char *[2], 5> MODELS = {{{"groq", "whisper-large-v3-turbo"},
                                                    {"openai", "gpt-4o-mini-transcribe"},
                                                    {"openai", "proofread:gpt-4o-mini"},
                                                    {"deepgram", "nova-3"},
                                                    {"local", "base"}}};

// A year of events, written in one transaction behind the tracker.
struct YearOfUsage {
    QTemporaryDir dir;
    std::filesystem::path path{dir.filePath(QStringLiteral("usage.db")).toStdString()};
    std::unique_ptr<dikto::usage::UsageTracker> tracker =
        std::make_unique<dikto::usage::UsageTracker>(path);

    YearOfUsage() {
        dikto::storage::SqliteDatabase db(path);
        dikto::storage::Transaction fill(db);
        const QDate first(2026, 1, 1);
        for (int day = 0; day < DAYS; ++day) {
            const QString stamp =
                first.addDays(day).toString(Qt::ISODate) + QStringLiteral("T12:00:00+00:00");
            for (int event = 0; event < EVENTS_PER_DAY; ++event) {
                const auto &[provider, model] = MODELS[event % MODELS.size()];
                db.prepare(
                      "INSERT INTO events (ts, provider, model, audio_ms, tokens_in, tokens_out,"
                      " cost_uusd) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                    .bind(1, stamp)
                    .bind(2, QString::fromLatin1(provider))
                    .bind(3, QString::fromLatin1(model))
                    .bind(4, std::int64_t{12'000})
                    .bind(5, std::int64_t{300})
                    .bind(6, std::int64_t{280})
                    .bind(7, event % 2 == 0 ? std::optional<std::int64_t>(45) : std::nullopt)
                    .run();
            }
        }
        fill.commit();
    }
};

YearOfUsage &year() {
    static YearOfUsage usage;
    return usage;
}

void BM_DailySummary(benchmark::State &state) {
    dikto::usage::UsageTracker &tracker = *year().tracker;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tracker.daily_summary());
    }
    state.counters["rows"] = static_cast<double>(tracker.daily_summary().size());
}
BENCHMARK(BM_DailySummary)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// One insert, its own committed transaction, on the full year.
void BM_Record(benchmark::State &state) {
    dikto::usage::UsageTracker &tracker = *year().tracker;
    for (auto _ : state) {
        tracker.record(QStringLiteral("groq"), QStringLiteral("whisper-large-v3-turbo"), 12'000);
    }
}
BENCHMARK(BM_Record)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
