#include "core/dictation/live/live_transcriber.h"

#include "core/dictation/error_text.h"
#include "core/dictation/long_form_chunks.h"
#include "core/dictation/transcription_language.h"
#include "core/dictation/work_relay.h"
#include "core/engines/engine_errors.h"
#include "core/log/log.h"
#include "core/platform/monotonic_clock.h"

#include <algorithm>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

namespace dikto::dictation {

namespace {

QString joined(const QString &committed, const QString &next) {
    if (committed.isEmpty())
        return next;
    if (next.isEmpty())
        return committed;
    return committed + QLatin1Char(' ') + next;
}

// One stretch of the recording, continuing what was committed before it. A stretch too long for
// one decode goes through the long-form chunking instead, which keeps no prompt.
QString decode_stretch(engines::STTEngine &engine, std::span<const float> audio,
                       const QString &preceding, const std::optional<QString> &language,
                       const std::atomic<bool> *stop) {
    if (should_chunk(engine, audio.size()))
        return transcribe_with_long_form_chunks(engine, audio, language).first.text();
    return engine.transcribe_continuing(audio, preceding, language, {}, stop).text();
}

double seconds_of(std::size_t samples) {
    return static_cast<double>(samples) / audio::TARGET_RATE;
}

}  // namespace

// Everything the transcriber's threads share. `lock` guards every member below it; it is never
// held while decoding. Each speculation runs on a thread of its own, so that one that went stale
// in an engine that stops late does not hold up the next; engines that cannot decode
// concurrently get one speculation at a time.
struct LiveTranscriber::State {
    explicit State(Setup given) : setup(std::move(given)) {}

    struct Request {
        std::size_t end;
        bool commit;
    };
    struct Run {
        std::size_t start;
        std::size_t end;
        // The committed text at `start`.
        QString before;
        bool commit = false;
        bool stale = false;
        std::atomic<bool> stop{false};
    };
    using RunPtr = std::shared_ptr<Run>;
    struct Speculation {
        std::size_t start;
        std::size_t end;
        QString before;
        QString text;

        QString whole() const { return joined(before, text); }
    };

    // Under `lock`: starts what can start now.
    void schedule();
    bool can_launch() const;
    bool ready_for_final() const;
    void launch(const Request &request);
    void launch_final();
    void make_stale(Run &run);
    void drop_unmarked_requests();
    // Where the uncommitted audio will start once the marked decodes have committed.
    std::size_t projected_commit_point() const;
    RunPtr run_ending_at(std::size_t end) const;

    // On the decoding threads.
    void speculate(const RunPtr &run, audio::Samples stretch, QString prompt);
    void deliver_final(Stop stop, bool fallback, QString before, std::size_t start,
                       std::optional<Speculation> speculation, std::size_t stretches,
                       EnginePtr engine);
    QString preview_text() const;

    const Setup setup;
    const std::optional<QString> language = transcription_language(setup.settings);

    std::mutex lock;
    audio::Samples audio;
    QString committed;
    std::size_t commit_point = 0;
    std::size_t commits = 0;
    // Speculations to start, oldest first: those marked to commit, then at most one for the
    // latest pause. Speech that resumes after a pause closing COMMIT_SAMPLES or more of
    // uncommitted audio marks that pause's decode to commit.
    std::deque<Request> queue;
    std::list<RunPtr> runs;
    std::size_t latest_pause = 0;
    std::optional<Speculation> latest;
    // Speculations that may decode at once: two once the engine said it can.
    std::size_t max_runs = 1;
    // The engine of the latest decode, for the usage record.
    EnginePtr last_engine;
    bool abandoned = false;
    bool cancelled = false;
    bool finished = false;
    bool final_launched = false;
    std::optional<Stop> stop;
    std::weak_ptr<State> self;
};

void LiveTranscriber::State::make_stale(Run &run) {
    run.stale = true;
    run.stop = true;
}

void LiveTranscriber::State::drop_unmarked_requests() {
    std::erase_if(queue, [](const Request &request) { return !request.commit; });
}

std::size_t LiveTranscriber::State::projected_commit_point() const {
    std::size_t point = commit_point;
    for (const RunPtr &run : runs) {
        if (run->commit)
            point = std::max(point, run->end);
    }
    for (const Request &request : queue) {
        if (request.commit)
            point = request.end;
    }
    return point;
}

LiveTranscriber::State::RunPtr LiveTranscriber::State::run_ending_at(std::size_t end) const {
    for (const RunPtr &run : runs) {
        if (!run->stale && run->end == end)
            return run;
    }
    return nullptr;
}

bool LiveTranscriber::State::can_launch() const {
    if (abandoned || cancelled || runs.size() >= max_runs)
        return false;
    // The stretch after a running commit needs that commit's text as its prompt, so it waits.
    // A decode beside the commit would take the processor the commit needs.
    return std::none_of(runs.begin(), runs.end(), [](const RunPtr &run) { return run->commit; });
}

bool LiveTranscriber::State::ready_for_final() const {
    if (abandoned || max_runs == 1)
        return runs.empty();
    if (stop->ended_in_pause) {
        // A decode of exactly the audio up to the pause is the answer: wait for it, or use it.
        if (run_ending_at(stop->pause_at) != nullptr)
            return false;
        if (latest && latest->end == stop->pause_at)
            return true;
    }
    const bool commit_pending =
        std::any_of(queue.begin(), queue.end(),
                    [](const Request &request) { return request.commit; }) ||
        std::any_of(runs.begin(), runs.end(), [](const RunPtr &run) { return run->commit; });
    return !commit_pending;
}

QString LiveTranscriber::State::preview_text() const {
    return latest && latest->end > commit_point ? latest->whole() : committed;
}

void LiveTranscriber::State::schedule() {
    if (cancelled)
        return;
    while (!queue.empty() && can_launch()) {
        const Request request = queue.front();
        queue.pop_front();
        launch(request);
    }
    if (finished && !final_launched && queue.empty() && ready_for_final())
        launch_final();
}

void LiveTranscriber::State::launch(const Request &request) {
    const std::size_t start = commit_point;
    const std::size_t end = std::min(request.end, audio.size());
    if (end <= start)
        return;
    auto run = std::make_shared<Run>();
    run->start = start;
    run->end = end;
    run->before = committed;
    run->commit = request.commit;
    runs.push_back(run);
    audio::Samples stretch(audio.begin() + static_cast<std::ptrdiff_t>(start),
                           audio.begin() + static_cast<std::ptrdiff_t>(end));
    std::thread([state = self.lock(), run, stretch = std::move(stretch), prompt = committed] {
        state->speculate(run, std::move(stretch), prompt);
    }).detach();
}

void LiveTranscriber::State::launch_final() {
    final_launched = true;
    const bool fallback = abandoned;
    std::optional<Speculation> speculation = latest;
    std::thread([state = self.lock(), final_stop = std::move(*stop), fallback, before = committed,
                 start = commit_point, speculation = std::move(speculation), stretches = commits,
                 engine = last_engine]() mutable {
        state->deliver_final(std::move(final_stop), fallback, before, start, std::move(speculation),
                             stretches, std::move(engine));
    }).detach();
    stop.reset();
}

void LiveTranscriber::State::speculate(const RunPtr &run, audio::Samples stretch, QString prompt) {
    const double began = monotonic_seconds();
    EnginePtr engine;
    std::optional<QString> text;
    QString failure;
    try {
        engine = setup.cache->wait_for_local_engine(setup.model, setup.prewarm, true).engine;
        bool stoppable = true;
        {
            std::lock_guard guard(lock);
            last_engine = engine;
            if (engine->supports_concurrent_transcriptions())
                max_runs = 2;
            if (!engine->stops_stale_decodes()) {
                // Nothing is decoded before the stop: the recording is decoded whole then.
                stoppable = false;
                abandoned = true;
                queue.clear();
            }
        }
        if (!stoppable) {
            log::logger("dikto.dictation")
                .info(QStringLiteral("live_off engine=%1 reason=cannot_stop_stale_decodes")
                          .arg(engine->id()));
        } else if (!run->stop) {
            text = decode_stretch(*engine, stretch, prompt, language, &run->stop);
        }
    } catch (const engines::EngineInterrupted &) {
    } catch (...) {
        failure = describe_error(std::current_exception()).text;
    }
    if (engine)
        setup.cache->release(engine);

    QString preview;
    bool committed_now = false;
    bool used = false;
    {
        std::lock_guard guard(lock);
        runs.remove(run);
        if (!failure.isEmpty() && !run->stale) {
            abandoned = true;
            queue.clear();
            for (const RunPtr &other : runs) make_stale(*other);
        } else if (text && !run->stale && !abandoned) {
            used = true;
            if (run->commit && run->end - run->start >= COMMIT_SAMPLES) {
                committed = joined(committed, *text);
                commit_point = run->end;
                ++commits;
                if (latest && latest->end <= commit_point)
                    latest.reset();
                committed_now = true;
            } else if (!latest || run->end >= latest->end) {
                latest = Speculation{run->start, run->end, run->before, *text};
            }
            if (!cancelled)
                preview = preview_text();
        }
        schedule();
    }
    auto log = log::logger("dikto.dictation");
    if (!failure.isEmpty()) {
        log.warning(QStringLiteral("live_decode_failed reason=\"%1\" fallback=whole_recording")
                        .arg(failure));
    } else {
        log.info(QString::asprintf(
            "live_decode start_seconds=%.2f end_seconds=%.2f decode_seconds=%.2f used=%d "
            "committed=%d",
            seconds_of(run->start), seconds_of(run->end), monotonic_seconds() - began, used ? 1 : 0,
            committed_now ? 1 : 0));
    }
    if (!preview.isEmpty())
        emit setup.relay->partialText(preview);
}

void LiveTranscriber::State::deliver_final(Stop final_stop, bool fallback, QString before,
                                           std::size_t start,
                                           std::optional<Speculation> speculation,
                                           std::size_t stretches, EnginePtr engine) {
    const double began = monotonic_seconds();
    auto log = log::logger("dikto.dictation");
    if (fallback) {
        log.info(QStringLiteral("live_fallback reason=abandoned"));
        const auto partial = [this](const QString &text) { emit setup.relay->partialText(text); };
        const WorkOutcome outcome = run_transcription(
            *setup.cache, final_stop.settings, final_stop.recording, final_stop.model,
            final_stop.prewarm, partial, final_stop.record_usage);
        emit setup.relay->workDone(outcome.text, outcome.error, outcome.hint);
        return;
    }

    const std::size_t total = final_stop.recording.size();
    const std::size_t end =
        final_stop.ended_in_pause ? std::min(final_stop.pause_at, total) : total;
    WorkOutcome outcome;
    bool reused = false;
    double engine_wait = 0;
    double inference = 0;
    if (end <= start) {
        outcome.text = before;
    } else if (speculation && speculation->end == end) {
        outcome.text = speculation->whole();
        reused = true;
    } else {
        try {
            const double waited_from = monotonic_seconds();
            engine = setup.cache->wait_for_local_engine(setup.model, setup.prewarm, true).engine;
            engine_wait = monotonic_seconds() - waited_from;
            const std::span<const float> tail =
                std::span<const float>(final_stop.recording).subspan(start, end - start);
            QString text;
            try {
                text = decode_stretch(*engine, tail, before, language, nullptr);
            } catch (...) {
                setup.cache->release(engine);
                throw;
            }
            setup.cache->release(engine);
            inference = monotonic_seconds() - waited_from - engine_wait;
            outcome.text = joined(before, text);
        } catch (...) {
            const ErrorText error = describe_error(std::current_exception());
            outcome = {QString(), error.text, error.hint};
        }
    }
    if (outcome.error.isEmpty() && final_stop.record_usage)
        final_stop.record_usage(engine, setup.model, final_stop.recording);
    const double now = monotonic_seconds();
    log.info(QString::asprintf(
        "transcription_complete engine=%s model=%s live=1 audio_seconds=%.2f tail_seconds=%.2f "
        "engine_wait_seconds=%.2f inference_seconds=%.2f pipeline_seconds=%.2f "
        "stop_to_text_seconds=%.2f stretches_committed=%zu speculation_used=%d "
        "ended_in_pause=%d silence_after_speech_seconds=%.2f",
        (engine ? engine->id() : QStringLiteral("unknown")).toUtf8().constData(),
        setup.model.id.toUtf8().constData(), seconds_of(total),
        seconds_of(end > start ? end - start : 0), engine_wait, inference, now - began,
        now - final_stop.stopped_at, stretches, reused ? 1 : 0, final_stop.ended_in_pause ? 1 : 0,
        seconds_of(total - std::min(final_stop.speech_end, total))));
    emit setup.relay->workDone(outcome.text, outcome.error, outcome.hint);
}

LiveTranscriber::LiveTranscriber(Setup setup) : state_(std::make_shared<State>(std::move(setup))) {
    state_->self = state_;
}

LiveTranscriber::~LiveTranscriber() {
    bool finished = false;
    {
        std::lock_guard guard(state_->lock);
        finished = state_->finished;
    }
    if (!finished)
        cancel();
}

void LiveTranscriber::append(std::span<const float> samples) {
    std::lock_guard guard(state_->lock);
    state_->audio.insert(state_->audio.end(), samples.begin(), samples.end());
}

void LiveTranscriber::pause_at(std::size_t position) {
    std::lock_guard guard(state_->lock);
    State &state = *state_;
    if (state.abandoned || state.cancelled || state.finished ||
        position <= state.projected_commit_point())
        return;
    state.latest_pause = position;
    state.drop_unmarked_requests();
    state.queue.push_back({position, false});
    state.schedule();
}

void LiveTranscriber::speech_resumed() {
    std::lock_guard guard(state_->lock);
    State &state = *state_;
    const auto closes_a_stretch = [&state](std::size_t end) {
        return end >= state.projected_commit_point() + COMMIT_SAMPLES;
    };
    // The latest pause's decode is still to start, running, or done.
    if (!state.queue.empty() && state.queue.back().end == state.latest_pause) {
        State::Request &request = state.queue.back();
        if (request.commit)
            return;
        if (closes_a_stretch(request.end))
            request.commit = true;
        else
            state.queue.pop_back();
        return;
    }
    if (const State::RunPtr run = state.run_ending_at(state.latest_pause)) {
        if (run->commit)
            return;
        // Only a decode from the commit point continues the committed text.
        if (run->start == state.projected_commit_point() && closes_a_stretch(run->end))
            run->commit = true;
        else
            state.make_stale(*run);
        return;
    }
    if (state.latest && state.latest->end == state.latest_pause &&
        state.latest->start == state.commit_point && closes_a_stretch(state.latest->end)) {
        state.committed = joined(state.committed, state.latest->text);
        state.commit_point = state.latest->end;
        ++state.commits;
        state.latest.reset();
    }
}

void LiveTranscriber::abandon() {
    std::lock_guard guard(state_->lock);
    State &state = *state_;
    state.abandoned = true;
    state.queue.clear();
    for (const State::RunPtr &run : state.runs) state.make_stale(*run);
    state.schedule();
}

void LiveTranscriber::finish(Stop stop) {
    std::lock_guard guard(state_->lock);
    State &state = *state_;
    if (state.cancelled || state.finished)
        return;
    state.finished = true;
    // Marked commits still run: the final transcription continues them.
    state.drop_unmarked_requests();
    for (const State::RunPtr &run : state.runs) {
        const bool answer = stop.ended_in_pause && run->end == stop.pause_at;
        if (!answer && !run->commit)
            state.make_stale(*run);
    }
    state.stop = std::move(stop);
    state.schedule();
}

void LiveTranscriber::cancel() {
    std::lock_guard guard(state_->lock);
    State &state = *state_;
    state.cancelled = true;
    state.queue.clear();
    for (const State::RunPtr &run : state.runs) state.make_stale(*run);
}

}  // namespace dikto::dictation
