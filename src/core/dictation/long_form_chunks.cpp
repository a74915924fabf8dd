#include "core/dictation/long_form_chunks.h"

#include <algorithm>

namespace dikto::dictation {

namespace {

constexpr std::size_t THRESHOLD_SAMPLES = LONG_FORM_THRESHOLD_SECONDS * audio::TARGET_RATE;
constexpr std::size_t CHUNK_SAMPLES = LONG_FORM_CHUNK_SECONDS * audio::TARGET_RATE;
constexpr std::size_t OVERLAP_SAMPLES = LONG_FORM_OVERLAP_SECONDS * audio::TARGET_RATE;
constexpr std::size_t STRIDE_SAMPLES = CHUNK_SAMPLES - OVERLAP_SAMPLES;

bool names_a_language(const std::optional<QString> &language) {
    return language && !language->isEmpty() && *language != QLatin1String("auto");
}

}  // namespace

bool should_chunk(const engines::STTEngine &engine, std::size_t samples) {
    const QString id = engine.id();
    const bool whisper = id == QLatin1String("whispercpp") || id == QLatin1String("fasterwhisper");
    return whisper && samples > THRESHOLD_SAMPLES;
}

engines::Segment offset_segment(engines::Segment segment, std::int64_t offset_ms) {
    segment.t0_ms += offset_ms;
    segment.t1_ms += offset_ms;
    return segment;
}

double segment_midpoint(const engines::Segment &segment) {
    return static_cast<double>(segment.t0_ms + segment.t1_ms) / 2.0;
}

std::pair<engines::TranscribeResult, int> transcribe_with_long_form_chunks(
    engines::STTEngine &engine, std::span<const float> audio,
    const std::optional<QString> &language, const engines::SegmentCallback &on_segment,
    const std::function<void(bool force)> &emit_preview) {
    if (!should_chunk(engine, audio.size()))
        return {engine.transcribe(audio, language, on_segment), 1};

    const std::size_t total = audio.size();
    std::vector<engines::Segment> accepted;
    std::optional<QString> detected;
    int chunks = 0;
    for (std::size_t start = 0; start < total; start += STRIDE_SAMPLES) {
        const std::size_t end = std::min(start + CHUNK_SAMPLES, total);
        if (end <= start)
            continue;
        const bool first = chunks == 0;
        ++chunks;
        const auto offset_ms = static_cast<std::int64_t>(start * 1000 / audio::TARGET_RATE);
        const std::int64_t cutoff_ms =
            first ? offset_ms
                  : offset_ms +
                        static_cast<std::int64_t>(OVERLAP_SAMPLES * 1000 / audio::TARGET_RATE);
        std::size_t accepted_here = 0;
        // Shifts a chunk-relative segment to the whole audio's time; false when the previous
        // chunk already covered it.
        const auto accept =
            [&](const engines::Segment &segment) -> std::optional<engines::Segment> {
            engines::Segment shifted = offset_segment(segment, offset_ms);
            if (!first && segment_midpoint(shifted) < static_cast<double>(cutoff_ms))
                return std::nullopt;
            accepted.push_back(shifted);
            ++accepted_here;
            return shifted;
        };
        engines::SegmentCallback on_chunk_segment;
        if (on_segment) {
            on_chunk_segment = [&](const engines::Segment &segment) {
                if (const auto shifted = accept(segment))
                    on_segment(*shifted);
            };
        }
        const engines::TranscribeResult chunk_result =
            engine.transcribe(audio.subspan(start, end - start), language, on_chunk_segment);
        if (!detected && chunk_result.language && !chunk_result.language->isEmpty())
            detected = chunk_result.language;
        if (!on_segment) {
            for (const engines::Segment &segment : chunk_result.segments) accept(segment);
        }
        if (emit_preview && accepted_here > 0)
            emit_preview(true);
        if (end >= total)
            break;
    }
    engines::TranscribeResult result;
    result.segments = std::move(accepted);
    result.language = names_a_language(language) ? language : detected;
    return {std::move(result), std::max(chunks, 1)};
}

}  // namespace dikto::dictation
