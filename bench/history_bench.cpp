// SPDX-License-Identifier: MIT
// The dictation history with 100,000 entries: how long adding one takes (the GUI thread waits on
// it after every dictation, so it must stay under 5 ms), with and without pruning, and how long
// the window waits for its newest 200 rows and for a search.
// Run: build/bin/history_bench
#include "core/history/history_store.h"
#include "core/storage/utc_stamp.h"

#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using dikto::history::HistoryStore;

constexpr int ENTRIES = 100'000;
constexpr int SPACING_S = 52;  // 100,000 entries over about 60 days
constexpr int RETENTION_DAYS = 60;
constexpr int ADDS = 200;
constexpr int READS = 50;
const QDateTime NEWEST(QDate(2026, 5, 20), QTime(12, 0), Qt::UTC);

QString sentence(std::mt19937 &random) {
    static const QStringList words = [] {
        QStringList list;
        for (int i = 0; i < 500; ++i) {
            list << QStringLiteral("word%1").arg(i);
        }
        return list;
    }();
    std::uniform_int_distribution<qsizetype> pick(0, words.size() - 1);
    QStringList chosen;
    for (int i = 0; i < 25; ++i) {
        chosen << words[pick(random)];
    }
    // About one entry in a hundred mentions the searched word.
    if (random() % 100 == 0) {
        chosen << QStringLiteral("Marmalade");
    }
    return chosen.join(QLatin1Char(' '));
}

void fill(const std::filesystem::path &path) {
    dikto::storage::SqliteDatabase db(path);
    dikto::storage::Transaction transaction(db);
    std::mt19937 random(7);
    for (int i = 0; i < ENTRIES; ++i) {
        db.prepare("INSERT INTO history (ts, source, text) VALUES (?1, ?2, ?3)")
            .bind(1, dikto::storage::utc_stamp(NEWEST.addSecs(-qint64{SPACING_S} * i)))
            .bind(2, QStringLiteral("Whisper base"))
            .bind(3, sentence(random))
            .run();
    }
    transaction.commit();
}

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void measure(const char *what, int runs, const std::function<void(int)> &run) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        run(i);
        samples.push_back(milliseconds(Clock::now() - start));
    }
    std::sort(samples.begin(), samples.end());
    std::printf("%-36s median %7.3f ms   p95 %7.3f ms   max %7.3f ms\n", what,
                samples[samples.size() / 2], samples[samples.size() * 95 / 100], samples.back());
}

}  // namespace

int main() {
    QTemporaryDir dir;
    const std::filesystem::path path = (dir.path() + QStringLiteral("/history.db")).toStdString();
    HistoryStore(path).close();
    fill(path);
    HistoryStore store(path);
    std::mt19937 random(11);
    std::printf("%d entries, %d adds and %d reads per figure\n", ENTRIES, ADDS, READS);

    measure("add, nothing to prune", ADDS, [&](int i) {
        store.add(sentence(random), QStringLiteral("Whisper base"), 3650, NEWEST.addSecs(i));
    });
    // Each step moves the cutoff past three of the oldest entries.
    measure("add, pruning 3 entries", ADDS, [&](int i) {
        store.add(
            sentence(random), QStringLiteral("Whisper base"), RETENTION_DAYS,
            NEWEST.addDays(RETENTION_DAYS)
                .addSecs(-qint64{SPACING_S} * (ENTRIES - 1) + qint64{3 * SPACING_S} * (i + 1)));
    });
    measure("recent(200)", READS, [&](int) { store.recent(); });
    measure("search(\"marmalade\"), 200 rows", READS,
            [&](int) { store.search(QStringLiteral("marmalade")); });
    measure("search(\"no such words\"), 0 rows", READS,
            [&](int) { store.search(QStringLiteral("no such words")); });
    measure("search(\"smörgås\"), 0 rows", READS,
            [&](int) { store.search(QStringLiteral("smörgås")); });
    measure("purge", 1, [&](int) { store.purge(); });
    return 0;
}
