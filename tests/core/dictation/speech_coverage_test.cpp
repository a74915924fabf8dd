// SPDX-License-Identifier: MIT
// A transcript that covers clearly less speech than the detector hears is completed, and ordinary
// pauses and silence are left alone.
#include "core/dictation/coverage/speech_coverage.h"

#include "core/audio/audio_format.h"
#include "tests/core/dictation/instrumented_engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dikto::dictation {
namespace {

using engines::Segment;

// Speech is any frame louder than a whisper, as a stand-in for Silero.
class LoudnessDetector : public vad::VadBackend {
public:
    QString name() const override { return QStringLiteral("silero"); }
    float prob(std::span<const float> frame) override {
        float peak = 0;
        for (const float sample : frame) {
            peak = std::max(peak, std::abs(sample));
        }
        return peak > 0.05F ? 1.0F : 0.0F;
    }
};

// Answers the whole recording with the first segments, and each later call with the next.
class ScriptedEngine : public testing::InstrumentedEngine {
public:
    ScriptedEngine(std::vector<std::vector<Segment>> answers)
        : InstrumentedEngine(std::make_shared<testing::EngineProbe>(), QStringLiteral("m")),
          answers_(std::move(answers)) {}

    engines::TranscribeResult transcribe(std::span<const float> audio,
                                         const std::optional<QString> &language,
                                         const engines::SegmentCallback &) override {
        heard_samples.push_back(audio.size());
        return {answers_.at(heard_samples.size() - 1), language};
    }
    std::vector<std::size_t> heard_samples;

private:
    std::vector<std::vector<Segment>> answers_;
};

// Seconds of speech (1) and silence (0), a tenth of a second each letter.
audio::Samples recording(const std::string &tenths) {
    audio::Samples samples;
    for (const char tenth : tenths) {
        samples.insert(samples.end(), audio::TARGET_RATE / 10, tenth == '1' ? 0.2F : 0.0F);
    }
    return samples;
}

TEST(SpeechCoverageTest, OnlyLongGapsBetweenSegmentsAreLookedAt) {
    const struct {
        const char *name;
        std::vector<Segment> segments;
        std::int64_t audio_ms;
        std::vector<Stretch> gaps;
    } cases[] = {
        {"all covered", {{"a", 0, 20000}}, 20000, {}},
        {"a long tail", {{"a", 0, 2000}}, 20000, {{2000, 20000}}},
        {"a short tail", {{"a", 0, 16000}}, 20000, {}},
        {"a long middle", {{"a", 0, 2000}, {"b", 9000, 10000}}, 10000, {{2000, 9000}}},
        {"a late first segment", {{"a", 6000, 8000}}, 8000, {{0, 6000}}},
        {"ordinary pauses", {{"a", 0, 2000}, {"b", 6000, 8000}}, 8000, {}},
        {"no segments at all", {}, 20000, {}},
    };
    for (const auto &test : cases) {
        EXPECT_EQ(gaps_between_segments(test.segments, test.audio_ms), test.gaps) << test.name;
    }
}

TEST(SpeechCoverageTest, AGapIsDecodedAgainOnlyForLongSpeech) {
    const struct {
        const char *name;
        Stretch gap;
        std::vector<Stretch> speech;
        bool last_gap;
        std::optional<Stretch> again;
    } cases[] = {
        {"speech goes on after the last segment",
         {2000, 20000},
         {{2100, 4000}, {5000, 8000}},
         true,
         Stretch{2100, 8000}},
        {"a short remark after the last segment",
         {2000, 20000},
         {{2100, 4000}, {5000, 6500}},
         true,
         std::nullopt},
        {"a long stretch in the middle", {2000, 12000}, {{3000, 9500}}, false, Stretch{3000, 9500}},
        {"bursts in the middle",
         {2000, 14000},
         {{2000, 4000}, {6000, 8000}, {10000, 12000}},
         false,
         std::nullopt},
        {"silence", {2000, 20000}, {}, true, std::nullopt},
    };
    for (const auto &test : cases) {
        EXPECT_EQ(speech_to_decode_again(test.gap, test.speech, test.last_gap), test.again)
            << test.name;
    }
}

TEST(SpeechCoverageTest, PausesShorterThanASecondJoinStretchesOfSpeech) {
    // 32 ms frames: speech, a 0.64 s pause, speech, a 1.28 s pause, speech.
    std::vector<float> probabilities(100, 0.0F);
    for (const auto &[first, last] : {std::pair{0, 9}, std::pair{30, 39}, std::pair{80, 89}}) {
        std::fill(probabilities.begin() + first, probabilities.begin() + last + 1, 0.9F);
    }
    EXPECT_EQ(speech_stretches(probabilities, 1000),
              (std::vector<Stretch>{{1000, 2280}, {3560, 3880}}));
}

// The engine stopped after the first ten seconds of twenty; the rest is decoded again and put
// after it. A silent tail after complete speech is left alone.
TEST(SpeechCoverageTest, ATranscriptCutShortIsCompletedInOrder) {
    const audio::Samples cut = recording(std::string(200, '1'));
    ScriptedEngine engine({{{"first half.", 0, 10000}}, {{"Second half.", 0, 9900}}});
    engines::TranscribeResult result = engine.transcribe(cut, std::nullopt, {});
    LoudnessDetector detector;
    EXPECT_EQ(complete_cut_short_result(engine, cut, std::nullopt, detector, result), 1);
    EXPECT_EQ(result.text(), "first half. Second half.");
    ASSERT_EQ(engine.heard_samples.size(), 2U);
    EXPECT_NEAR(static_cast<double>(engine.heard_samples[1]), 10 * audio::TARGET_RATE, 512);
    EXPECT_EQ(result.segments.back().t0_ms, 10000);

    const audio::Samples quiet_tail = recording(std::string(50, '1') + std::string(100, '0'));
    ScriptedEngine whole({{{"all of it.", 0, 5000}}});
    engines::TranscribeResult complete = whole.transcribe(quiet_tail, std::nullopt, {});
    EXPECT_EQ(complete_cut_short_result(whole, quiet_tail, std::nullopt, detector, complete), 0);
    EXPECT_EQ(whole.heard_samples.size(), 1U);
    EXPECT_EQ(complete.text(), "all of it.");
}

}  // namespace
}  // namespace dikto::dictation
