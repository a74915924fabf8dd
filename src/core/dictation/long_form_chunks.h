#pragma once

#include "core/audio/audio_format.h"
#include "core/engines/stt_engine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>

namespace dikto::dictation {

constexpr std::size_t LONG_FORM_THRESHOLD_SECONDS = 120;
constexpr std::size_t LONG_FORM_CHUNK_SECONDS = 60;
constexpr std::size_t LONG_FORM_OVERLAP_SECONDS = 2;

// Only the Whisper engines decode long audio with a context that keeps growing; the others manage
// long input themselves. Exactly the threshold is not chunked.
bool should_chunk(const engines::STTEngine &engine, std::size_t samples);
engines::Segment offset_segment(engines::Segment segment, std::int64_t offset_ms);
double segment_midpoint(const engines::Segment &segment);

// Transcribes long audio on the Whisper engines in overlapping chunks so latency and memory stay
// bounded; a segment in an overlap belongs to the chunk that holds its midpoint, the later one on
// a tie. Returns the result and the number of chunks (1 when not chunked). With `on_segment` the
// result holds exactly the segments passed to it; `emit_preview` is forced after each chunk that
// added a segment.
std::pair<engines::TranscribeResult, int> transcribe_with_long_form_chunks(
    engines::STTEngine &engine, std::span<const float> audio,
    const std::optional<QString> &language, const engines::SegmentCallback &on_segment = {},
    const std::function<void(bool force)> &emit_preview = {});

}  // namespace dikto::dictation
