// SPDX-License-Identifier: MIT
// What "Free the model's memory" gives back and what it costs: the resident memory with a
// base-shaped generated whisper.cpp model loaded through the engine cache, after the cache lets
// it go as the idle unload does, and the time the next dictation waits for the model when the
// reload starts with the recording (the prewarm) against a cold load at the stop.
// Run: build/bin/idle_unload_bench
#include "core/dictation/engine_cache.h"
#include "core/dictation/work_settings.h"
#include "core/engines/whisper_cpp_engine.h"
#include "core/models/catalog.h"
#include "tests/support/process_memory.h"
#include "whisper_test_model.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <whisper.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>
#include "bench_statistics.h"

namespace {

using Clock = std::chrono::steady_clock;
// A dictation of this length gives the prewarm its head start.
constexpr std::chrono::milliseconds SPOKEN{3000};
constexpr int ROUNDS = 5;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

using dikto::benchmarks::median;

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    whisper_log_set([](ggml_log_level, const char *, void *) {}, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base-random.bin"));
    dikto::testing::write_random_whisper_model(path, dikto::testing::ModelShape::Base,
                                               dikto::testing::ModelWeights::Random);
    dikto::models::CatalogModel model;
    model.id = QStringLiteral("base-random");
    model.engine = QStringLiteral("whispercpp");

    auto settings =
        std::make_shared<dikto::dictation::SharedWorkSettings>(dikto::dictation::WorkSettings{});
    dikto::dictation::EngineCache cache(
        settings, [path](const dikto::models::CatalogModel &, int threads, const QString &) {
            return std::make_shared<dikto::engines::WhisperCppEngine>(path, threads);
        });

    const double before = dikto::testing::status_memory_mib("VmRSS");
    cache.wait_for_local_engine(model);
    const double loaded = dikto::testing::status_memory_mib("VmRSS");
    cache.invalidate();
    const double unloaded = dikto::testing::status_memory_mib("VmRSS");

    std::vector<double> cold;
    std::vector<double> prewarmed;
    for (int round = 0; round < ROUNDS; ++round) {
        Clock::time_point stop = Clock::now();
        cache.wait_for_local_engine(model);
        cold.push_back(milliseconds(Clock::now() - stop));
        cache.invalidate();

        const dikto::dictation::EngineLoadPtr prewarm = cache.start_local_engine_load(model);
        std::this_thread::sleep_for(SPOKEN);
        stop = Clock::now();
        cache.wait_for_local_engine(model, prewarm);
        prewarmed.push_back(milliseconds(Clock::now() - stop));
        cache.invalidate();
    }
    cache.close();

    std::printf("base-shaped generated model, engine cache, median of %d\n", ROUNDS);
    std::printf("resident before the model  %8.1f MiB\n", before);
    std::printf("resident with it loaded    %8.1f MiB\n", loaded);
    std::printf("resident after the unload  %8.1f MiB (%.1f MiB given back)\n", unloaded,
                loaded - unloaded);
    std::printf("next dictation waits, cold load at the stop   %8.1f ms\n", median(cold));
    std::printf("next dictation waits, reload during %lld s of speech %8.1f ms\n",
                static_cast<long long>(SPOKEN.count() / 1000), median(prewarmed));
    return 0;
}
