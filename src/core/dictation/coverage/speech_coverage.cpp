// SPDX-License-Identifier: MIT
#include "core/dictation/coverage/speech_coverage.h"

#include "core/audio/audio_format.h"

#include <algorithm>

namespace dikto::dictation {
namespace {

constexpr float SPEECH_PROBABILITY = 0.5F;
constexpr std::int64_t FRAME_MS = vad::FRAME_SAMPLES * 1000 / audio::TARGET_RATE;

std::size_t sample_at(std::int64_t ms, std::size_t total) {
    return std::min(
        total, static_cast<std::size_t>(std::max<std::int64_t>(ms, 0)) * audio::TARGET_RATE / 1000);
}

std::vector<float> frame_probabilities(vad::VadBackend &detector, std::span<const float> audio) {
    detector.reset();
    std::vector<float> probabilities;
    for (std::size_t start = 0; start + vad::FRAME_SAMPLES <= audio.size();
         start += vad::FRAME_SAMPLES) {
        probabilities.push_back(detector.prob(audio.subspan(start, vad::FRAME_SAMPLES)));
    }
    return probabilities;
}

}  // namespace

std::vector<Stretch> gaps_between_segments(const std::vector<engines::Segment> &segments,
                                           std::int64_t audio_ms) {
    std::vector<Stretch> gaps;
    if (segments.empty()) {
        return gaps;
    }
    std::int64_t covered_until = 0;
    for (const engines::Segment &segment : segments) {
        if (segment.t0_ms - covered_until > UNCOVERED_SPEECH_MS) {
            gaps.push_back({covered_until, segment.t0_ms});
        }
        covered_until = std::max(covered_until, segment.t1_ms);
    }
    if (audio_ms - covered_until > UNCOVERED_SPEECH_MS) {
        gaps.push_back({covered_until, audio_ms});
    }
    return gaps;
}

std::vector<Stretch> speech_stretches(const std::vector<float> &probabilities,
                                      std::int64_t offset_ms) {
    std::vector<Stretch> stretches;
    for (std::size_t index = 0; index < probabilities.size(); ++index) {
        if (probabilities[index] < SPEECH_PROBABILITY) {
            continue;
        }
        const std::int64_t begin = offset_ms + static_cast<std::int64_t>(index) * FRAME_MS;
        if (!stretches.empty() && begin - stretches.back().end_ms < SPEECH_JOIN_MS) {
            stretches.back().end_ms = begin + FRAME_MS;
        } else {
            stretches.push_back({begin, begin + FRAME_MS});
        }
    }
    return stretches;
}

std::optional<Stretch> speech_to_decode_again(const Stretch &gap,
                                              const std::vector<Stretch> &speech, bool last_gap) {
    if (speech.empty()) {
        return std::nullopt;
    }
    const bool long_stretch = std::any_of(speech.begin(), speech.end(), [](const Stretch &s) {
        return s.length_ms() > UNCOVERED_SPEECH_MS;
    });
    const bool speech_goes_on =
        last_gap && speech.back().end_ms - gap.begin_ms > UNCOVERED_SPEECH_MS;
    if (!long_stretch && !speech_goes_on) {
        return std::nullopt;
    }
    return Stretch{speech.front().begin_ms, speech.back().end_ms};
}

int complete_cut_short_result(engines::STTEngine &engine, std::span<const float> audio,
                              const std::optional<QString> &language, vad::VadBackend &detector,
                              engines::TranscribeResult &result) {
    const auto audio_ms = static_cast<std::int64_t>(audio.size() * 1000 / audio::TARGET_RATE);
    const std::vector<Stretch> gaps = gaps_between_segments(result.segments, audio_ms);
    int decoded_again = 0;
    for (std::size_t index = 0; index < gaps.size(); ++index) {
        const Stretch &gap = gaps[index];
        const std::size_t first = sample_at(gap.begin_ms, audio.size());
        const std::span<const float> gap_audio =
            audio.subspan(first, sample_at(gap.end_ms, audio.size()) - first);
        const std::optional<Stretch> again = speech_to_decode_again(
            gap, speech_stretches(frame_probabilities(detector, gap_audio), gap.begin_ms),
            index + 1 == gaps.size() && gap.end_ms == audio_ms);
        if (!again) {
            continue;
        }
        const std::size_t begin = sample_at(again->begin_ms, audio.size());
        const engines::TranscribeResult found = engine.transcribe(
            audio.subspan(begin, sample_at(again->end_ms, audio.size()) - begin), language, {});
        for (engines::Segment segment : found.segments) {
            segment.t0_ms += again->begin_ms;
            segment.t1_ms += again->begin_ms;
            result.segments.push_back(std::move(segment));
        }
        ++decoded_again;
    }
    std::stable_sort(
        result.segments.begin(), result.segments.end(),
        [](const engines::Segment &a, const engines::Segment &b) { return a.t0_ms < b.t0_ms; });
    return decoded_again;
}

}  // namespace dikto::dictation
