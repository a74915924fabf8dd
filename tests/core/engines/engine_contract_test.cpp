#include "core/engines/default_threads.h"
#include "core/engines/segment.h"
#include "core/engines/strip_non_speech.h"

#include <gtest/gtest.h>

namespace dikto::engines {
namespace {

struct StripCase {
    const char *input;
    const char *expected;
};

TEST(StripNonSpeech, RemovesAnnotationsAndCollapsesWhiteSpace) {
    const StripCase cases[] = {
        {"[MUSIC] hello (applause) world \u266a\u266b", "hello world"},
        {"<|sv|>Hej", "Hej"},
        {"<|nospeech|>", ""},
        {"[BLANK_AUDIO]", ""},
        {"an ( unclosed and [ unclosed", "an ( unclosed and [ unclosed"},
        {"a [x (y] z) b", "a z) b"},
        {"before [spans\nlines] after", "before after"},
        {"word[]next()end", "word next end"},
        {"tabs\tand\u00a0no-break\n\nspaces", "tabs and no-break spaces"},
        {"<|a|b|> keeps", "<|a|b|> keeps"},
        {"  padded  ", "padded"},
    };
    for (const StripCase &test : cases) {
        EXPECT_EQ(strip_non_speech(QString::fromUtf8(test.input)), QString::fromUtf8(test.expected))
            << test.input;
    }
}

TEST(TranscribeResult, TextJoinsSegmentsWithOneSpaceAndStripsAnnotations) {
    TranscribeResult result;
    result.segments = {{QStringLiteral(" Hello"), 0, 1000},
                       {QStringLiteral("[BLANK_AUDIO]"), 1000, 2000},
                       {QStringLiteral(" world. "), 2000, 3000}};
    EXPECT_EQ(result.text(), QStringLiteral("Hello world."));

    const TranscribeResult only_annotations{{{QStringLiteral("[BLANK_AUDIO]"), 0, 10}}, {}};
    EXPECT_TRUE(only_annotations.text().isEmpty());
    EXPECT_TRUE(TranscribeResult{}.text().isEmpty());
}

TEST(DefaultThreads, LeavesOneProcessorFreeAndAssumesFourWhenUnknown) {
    const std::pair<unsigned, int> cases[] = {{8, 7}, {2, 1}, {1, 1}, {0, 3}};
    for (const auto &[processors, threads] : cases) {
        EXPECT_EQ(threads_for_processor_count(processors), threads) << processors;
    }
    EXPECT_GE(default_threads(), 1);
}

}  // namespace
}  // namespace dikto::engines
