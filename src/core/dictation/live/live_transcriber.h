#pragma once

#include "core/audio/audio_format.h"
#include "core/dictation/engine_cache.h"
#include "core/dictation/transcription_worker.h"
#include "core/dictation/work_settings.h"
#include "core/models/catalog.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

namespace dikto::dictation {

class WorkRelay;

// Transcribes a local recording while it is still being made, so that little is left to do when
// it stops. At each pause it decodes the uncommitted audio up to the pause (a speculation); if the
// recording stops before speech resumes, that decode is the final text. In a long recording a
// pause that closes 20 s or more of uncommitted audio commits its decode, which becomes the
// prompt of the next stretch. Anything that goes wrong on the way makes the stop fall back to one
// decode of the whole recording.
//
// The GUI thread calls every method. Decodes run on threads of the transcriber's own, at a lower
// priority than the rest of the application except for the final transcription; their results
// reach the GUI thread through the relay, queued. Two decodes overlap only on engines that
// support it. The threads are never waited for: they keep what they share (the cache, the relay)
// alive and end after their decode.
class LiveTranscriber {
public:
    static constexpr std::size_t COMMIT_SAMPLES = 20 * audio::TARGET_RATE;

    struct Setup {
        std::shared_ptr<EngineCache> cache;
        models::CatalogModel model;
        EngineLoadPtr prewarm;
        WorkSettings settings;
        std::shared_ptr<WorkRelay> relay;
    };

    // What the stop hands over for the final transcription.
    struct Stop {
        audio::Samples recording;
        // The samples the voice activity detection has seen, and whether the recording ended in
        // a pause that started at `pause_at` (no speech since).
        bool ended_in_pause = false;
        std::size_t pause_at = 0;
        // The end of the last speech the detection heard.
        std::size_t speech_end = 0;
        // For the fallback to a whole-recording decode: the model and settings at the stop.
        std::optional<models::CatalogModel> model;
        EngineLoadPtr prewarm;
        WorkSettings settings;
        UsageRecorder record_usage;
        // When the recording stopped, in monotonic seconds.
        double stopped_at = 0;
    };

    explicit LiveTranscriber(Setup setup);
    // Cancels the decodes, unless the stop was handed over: the final transcription goes on.
    ~LiveTranscriber();
    LiveTranscriber(const LiveTranscriber &) = delete;
    LiveTranscriber &operator=(const LiveTranscriber &) = delete;

    // The recording's samples, in order, as the detector sees them.
    void append(std::span<const float> samples);
    // Speech paused at `position` (samples from the start): decode up to there.
    void pause_at(std::size_t position);
    void speech_resumed();
    // Something the decodes depend on changed (model, language, settings) or failed: the stop
    // decodes the whole recording.
    void abandon();
    // Hands the stop to the worker, which delivers the final text through the relay's workDone.
    // Only the first call counts.
    void finish(Stop stop);
    // Nothing more is decoded or delivered, the final text included.
    void cancel();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace dikto::dictation
