// SPDX-License-Identifier: MIT
// How long the proofreading preview's word diff takes for a long dictation: 2,000 words against
// the same 2,000 words with every tenth one changed. It runs on the GUI thread when an answer
// arrives, so it must stay well under the 16 ms of a frame.
// Run: build/bin/diff_html_bench
#include <benchmark/benchmark.h>

#include "core/proofread/diff_html.h"

#include <QStringList>

#include <random>

namespace {

constexpr int WORDS = 2'000;

QStringList vocabulary() {
    QStringList words;
    for (int i = 0; i < 300; ++i) {
        words.append(QStringLiteral("word%1").arg(i));
    }
    return words;
}

void BM_DiffHtml(benchmark::State &state) {
    const QStringList words = vocabulary();
    std::mt19937 random(7);
    std::uniform_int_distribution<qsizetype> pick(0, words.size() - 1);
    QStringList original;
    QStringList corrected;
    for (int i = 0; i < WORDS; ++i) {
        original.append(words[pick(random)]);
        corrected.append(i % 10 == 5 ? QStringLiteral("changed%1").arg(i) : original.back());
    }
    const QString original_text = original.join(QLatin1Char(' '));
    const QString corrected_text = corrected.join(QLatin1Char(' '));
    for (auto _ : state) {
        benchmark::DoNotOptimize(dikto::proofread::diff_html(original_text, corrected_text));
    }
}
BENCHMARK(BM_DiffHtml)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
