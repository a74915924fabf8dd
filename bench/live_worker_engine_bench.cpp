// SPDX-License-Identifier: MIT
// Stop to text for an engine that cannot stop a stale decode (a stand-in for the worker engines,
// which start a process and load the model for every decode): a 10-second recording with a pause
// every 2 seconds and speech after each, stopped mid-speech. "Decoding during pauses" makes the
// stop wait for the stale decodes; without it the stop decodes the whole recording once.
// Run: build/bin/live_worker_engine_bench
#include "core/dictation/engine_cache.h"
#include "core/dictation/live/live_transcriber.h"
#include "core/dictation/work_relay.h"
#include "core/dictation/work_settings.h"
#include "core/engines/stt_engine.h"
#include "tests/support/app_process.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>
#include "bench_statistics.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t RATE = 16'000;
constexpr std::size_t SECONDS = 10;
constexpr std::size_t PAUSE_EVERY = 2;
// The stand-in starts a process and loads its model in this long for every decode, then decodes
// a second of audio in the other; a decode once begun always finishes.
constexpr std::chrono::milliseconds START_COST{1000};
constexpr std::chrono::milliseconds COST_PER_SECOND{150};
constexpr int ROUNDS = 3;

class SlowWorkerEngine : public dikto::engines::STTEngine {
public:
    explicit SlowWorkerEngine(bool claims_to_stop) : claims_to_stop_(claims_to_stop) {}
    QString id() const override { return QStringLiteral("worker-stand-in"); }
    bool is_loaded() const override { return true; }
    void load() override {}
    void unload() override {}
    bool stops_stale_decodes() const override { return claims_to_stop_; }
    dikto::engines::TranscribeResult transcribe(std::span<const float> audio,
                                                const std::optional<QString> &,
                                                const dikto::engines::SegmentCallback &) override {
        std::this_thread::sleep_for(START_COST +
                                    COST_PER_SECOND * static_cast<long>(audio.size() / RATE));
        dikto::engines::TranscribeResult result;
        result.segments.push_back(dikto::engines::Segment{QStringLiteral("words"), 0, 1000});
        return result;
    }

private:
    const bool claims_to_stop_;
};

double stop_to_text_ms(bool live_on_this_engine) {
    dikto::dictation::WorkSettings local;
    local.engine = QStringLiteral("local");
    auto settings = std::make_shared<dikto::dictation::SharedWorkSettings>(local);
    auto cache = std::make_shared<dikto::dictation::EngineCache>(
        settings, [live_on_this_engine](const dikto::models::CatalogModel &, int, const QString &) {
            return std::make_shared<SlowWorkerEngine>(live_on_this_engine);
        });
    dikto::models::CatalogModel model;
    model.id = QStringLiteral("stand-in");
    model.engine = QStringLiteral("parakeet");
    auto relay = dikto::dictation::WorkRelay::create();
    bool done = false;
    QObject::connect(relay.get(), &dikto::dictation::WorkRelay::workDone, relay.get(),
                     [&done](const QString &text, const QString &error) {
                         done = true;
                         if (!error.isEmpty() || text.isEmpty()) {
                             std::fprintf(stderr, "no text: %s\n", qPrintable(error));
                         }
                     });

    dikto::dictation::LiveTranscriber live({cache, model, nullptr, local, relay});
    const std::vector<float> second(RATE, 0.1F);
    std::vector<float> recording;
    for (std::size_t at = 1; at <= SECONDS; ++at) {
        live.append(second);
        recording.insert(recording.end(), second.begin(), second.end());
        if (at % PAUSE_EVERY == 0 && at < SECONDS) {
            live.pause_at(recording.size());
            // Speech goes on after the pause, as the user's does, a second later.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            live.speech_resumed();
        }
    }
    dikto::dictation::LiveTranscriber::Stop stop;
    stop.recording = recording;
    stop.model = model;
    stop.settings = local;
    const Clock::time_point stopped = Clock::now();
    live.finish(std::move(stop));
    dikto::testing::wait_until([&] { return done; }, std::chrono::minutes(2),
                               std::chrono::milliseconds(1));
    const double waited = std::chrono::duration<double, std::milli>(Clock::now() - stopped).count();
    cache->close();
    return waited;
}

using dikto::benchmarks::median;

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    std::vector<double> with_live;
    std::vector<double> without_live;
    for (int round = 0; round < ROUNDS; ++round) {
        with_live.push_back(stop_to_text_ms(true));
        without_live.push_back(stop_to_text_ms(false));
    }
    std::printf(
        "%zu s recording, a pause every %zu s; each decode %lld ms to start and %lld ms "
        "per second of audio; median of %d\n",
        SECONDS, PAUSE_EVERY, static_cast<long long>(START_COST.count()),
        static_cast<long long>(COST_PER_SECOND.count()), ROUNDS);
    std::printf("stop -> text, decoding during pauses      %8.0f ms\n", median(with_live));
    std::printf("stop -> text, whole recording at the stop %8.0f ms\n", median(without_live));
    return 0;
}
