#include "core/dictation/long_form_chunks.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace dikto::dictation {
namespace {

using engines::Segment;
using engines::TranscribeResult;

// Records where each call's audio starts (every sample holds its own index) and answers each
// call with the scripted chunk-relative segments and detected language.
class ScriptedEngine : public engines::STTEngine {
public:
    struct Answer {
        std::vector<Segment> segments;
        std::optional<QString> language;
    };

    ScriptedEngine(QString id, std::vector<Answer> answers)
        : id_(std::move(id)), answers_(std::move(answers)) {}

    QString id() const override { return id_; }
    bool is_loaded() const override { return true; }
    void load() override {}
    void unload() override {}
    TranscribeResult transcribe(std::span<const float> audio, const std::optional<QString> &,
                                const engines::SegmentCallback &on_segment) override {
        calls.push_back(
            {static_cast<std::size_t>(audio.front()), audio.size(), static_cast<bool>(on_segment)});
        const Answer answer =
            calls.size() <= answers_.size() ? answers_[calls.size() - 1] : Answer{};
        for (const Segment &segment : answer.segments) {
            if (on_segment)
                on_segment(segment);
        }
        return {answer.segments, answer.language};
    }

    struct Call {
        std::size_t start;
        std::size_t size;
        bool streaming;
        bool operator==(const Call &) const = default;
    };
    std::vector<Call> calls;

private:
    QString id_;
    std::vector<Answer> answers_;
};

std::vector<float> indexed_audio(std::size_t samples) {
    std::vector<float> audio(samples);
    std::iota(audio.begin(), audio.end(), 0.0F);
    return audio;
}

TEST(LongFormChunksTest, ChunkBoundaries) {
    struct Case {
        std::size_t samples;
        std::vector<ScriptedEngine::Call> calls;
    };
    const std::vector<Case> cases{
        {1'920'000, {{0, 1'920'000, false}}},
        // One sample past the threshold: the second chunk ends at 118 s, so a third covers the
        // rest.
        {1'920'001, {{0, 960'000, false}, {928'000, 960'000, false}, {1'856'000, 64'001, false}}},
        {2'400'000, {{0, 960'000, false}, {928'000, 960'000, false}, {1'856'000, 544'000, false}}},
    };
    for (const Case &each : cases) {
        ScriptedEngine engine(QStringLiteral("whispercpp"), {});
        const std::vector<float> audio = indexed_audio(each.samples);
        const auto [result, chunks] = transcribe_with_long_form_chunks(engine, audio, std::nullopt);
        EXPECT_EQ(engine.calls, each.calls) << each.samples;
        EXPECT_EQ(chunks, static_cast<int>(each.calls.size())) << each.samples;
    }
}

TEST(LongFormChunksTest, OnlyWhisperEnginesAreChunked) {
    const struct {
        const char *id;
        std::size_t samples;
        bool chunked;
    } cases[] = {{"whispercpp", 1'920'000, false},   {"whispercpp", 1'920'001, true},
                 {"fasterwhisper", 1'920'001, true}, {"nemotron", 10'000'000, false},
                 {"parakeet", 10'000'000, false},    {"openai", 10'000'000, false}};
    for (const auto &each : cases) {
        ScriptedEngine engine(QString::fromLatin1(each.id), {});
        EXPECT_EQ(should_chunk(engine, each.samples), each.chunked) << each.id << each.samples;
    }
    ScriptedEngine nemotron(QStringLiteral("nemotron"), {});
    const std::vector<float> audio = indexed_audio(2'400'000);
    int segments_seen = 0;
    const auto [result, chunks] = transcribe_with_long_form_chunks(
        nemotron, audio, std::nullopt, [&](const Segment &) { ++segments_seen; });
    EXPECT_EQ(chunks, 1);
    EXPECT_EQ(nemotron.calls, (std::vector<ScriptedEngine::Call>{{0, 2'400'000, true}}));
}

// 150 s: chunks at 0, 58 and 116 s with cutoffs 0, 60 000 and 118 000 ms. In each later chunk a
// segment inside the overlap is kept only when its midpoint is at or past the cutoff.
std::vector<ScriptedEngine::Answer> overlapping_answers() {
    return {
        {{{QStringLiteral("one"), 0, 30'000}, {QStringLiteral("two"), 58'500, 60'000}},
         std::nullopt},
        {{{QStringLiteral("two again"), 0, 1'999},
          {QStringLiteral("three"), 1'000, 3'000},
          {QStringLiteral("four"), 40'000, 59'000}},
         QStringLiteral("sv")},
        {{{QStringLiteral("four again"), 0, 1'500}, {QStringLiteral("five"), 3'000, 4'000}},
         QStringLiteral("en")},
    };
}

const std::vector<Segment> expected_overlap_segments{
    {QStringLiteral("one"), 0, 30'000},
    {QStringLiteral("two"), 58'500, 60'000},
    {QStringLiteral("three"), 59'000, 61'000},  // midpoint 60 000 == cutoff
    {QStringLiteral("four"), 98'000, 117'000},
    {QStringLiteral("five"), 119'000, 120'000}};

TEST(LongFormChunksTest, OverlapSegmentsBelongToTheChunkHoldingTheirMidpoint) {
    const std::vector<float> audio = indexed_audio(2'400'000);
    for (const bool streaming : {false, true}) {
        ScriptedEngine engine(QStringLiteral("whispercpp"), overlapping_answers());
        std::vector<Segment> streamed;
        int forced_previews = 0;
        engines::SegmentCallback on_segment;
        std::function<void(bool)> emit_preview;
        if (streaming) {
            on_segment = [&](const Segment &segment) { streamed.push_back(segment); };
            emit_preview = [&](bool force) { forced_previews += force ? 1 : 0; };
        }
        const auto [result, chunks] = transcribe_with_long_form_chunks(
            engine, audio, QStringLiteral("auto"), on_segment, emit_preview);
        EXPECT_EQ(chunks, 3);
        EXPECT_EQ(result.segments, expected_overlap_segments) << streaming;
        EXPECT_EQ(result.language, QStringLiteral("sv")) << "first detected language";
        if (streaming) {
            EXPECT_EQ(streamed, expected_overlap_segments);
            EXPECT_EQ(forced_previews, 3);
        }
    }
}

TEST(LongFormChunksTest, RequestedLanguageWinsOverDetection) {
    const std::vector<float> audio = indexed_audio(2'400'000);
    ScriptedEngine engine(QStringLiteral("whispercpp"), overlapping_answers());
    EXPECT_EQ(transcribe_with_long_form_chunks(engine, audio, QStringLiteral("de")).first.language,
              QStringLiteral("de"));
}

TEST(LongFormChunksTest, ChunkWithoutAcceptedSegmentsForcesNoPreview) {
    const std::vector<float> audio = indexed_audio(2'400'000);
    ScriptedEngine engine(QStringLiteral("whispercpp"),
                          {{{{QStringLiteral("only"), 0, 1'000}}, std::nullopt}});
    int forced_previews = 0;
    transcribe_with_long_form_chunks(
        engine, audio, std::nullopt, [](const Segment &) {},
        [&](bool force) { forced_previews += force ? 1 : 0; });
    EXPECT_EQ(forced_previews, 1);
}

TEST(LongFormChunksTest, OffsetShiftsBothEnds) {
    EXPECT_EQ(offset_segment({QStringLiteral("x"), 10, 20}, 58'000),
              (Segment{QStringLiteral("x"), 58'010, 58'020}));
    EXPECT_DOUBLE_EQ(segment_midpoint({QStringLiteral("x"), 1, 2}), 1.5);
}

}  // namespace
}  // namespace dikto::dictation
