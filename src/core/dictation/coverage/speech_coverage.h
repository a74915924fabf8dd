// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/segment.h"
#include "core/engines/stt_engine.h"
#include "core/vad/vad_backend.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dikto::dictation {

// A stretch of the recording, in milliseconds from its start.
struct Stretch {
    std::int64_t begin_ms = 0;
    std::int64_t end_ms = 0;

    std::int64_t length_ms() const { return end_ms - begin_ms; }
    bool operator==(const Stretch &) const = default;
};

// Speech the segments leave out for longer than this is decoded again.
inline constexpr std::int64_t UNCOVERED_SPEECH_MS = 5000;
// Pauses shorter than this join two stretches of speech into one.
inline constexpr std::int64_t SPEECH_JOIN_MS = 1000;

// Where the segments leave a gap long enough to hide uncovered speech: before the first segment,
// between two, and after the last one up to `audio_ms`. Never for a result without segments,
// which the same engine would only repeat.
std::vector<Stretch> gaps_between_segments(const std::vector<engines::Segment> &segments,
                                           std::int64_t audio_ms);

// Speech the detector finds in one frame probability per vad::FRAME_SAMPLES, starting at
// `offset_ms`: frames at 0.5 or more, joined across pauses shorter than SPEECH_JOIN_MS.
std::vector<Stretch> speech_stretches(const std::vector<float> &probabilities,
                                      std::int64_t offset_ms);

// The part of a gap to decode again: from its first speech to its last, when one stretch of speech
// in it is longer than UNCOVERED_SPEECH_MS, or, for the gap after the last segment, when speech
// goes on for longer than that after the segment ends.
std::optional<Stretch> speech_to_decode_again(const Stretch &gap,
                                              const std::vector<Stretch> &speech, bool last_gap);

// A transcript that covers clearly less speech than the detector hears is completed: each gap's
// uncovered speech is decoded again and its segments put in place, in time order. Returns how many
// stretches were decoded again. `audio` is the whole recording the result came from.
int complete_cut_short_result(engines::STTEngine &engine, std::span<const float> audio,
                              const std::optional<QString> &language, vad::VadBackend &detector,
                              engines::TranscribeResult &result);

}  // namespace dikto::dictation
