#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/vad/amplitude_vad.h"
#include "core/vad/frame_buffer.h"
#include "core/vad/silence_auto_stop.h"

namespace dikto::vad {
namespace {

std::vector<float> counting(std::size_t n, float first = 0.0F) {
    std::vector<float> samples(n);
    for (std::size_t i = 0; i < n; ++i) {
        samples[i] = first + static_cast<float>(i);
    }
    return samples;
}

TEST(FrameBufferTest, CutsBlocksIntoWholeFramesAndCarriesTheRest) {
    FrameBuffer buffer;
    const std::vector<audio::Samples> first = buffer.push(counting(1000));
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0], counting(512));
    EXPECT_EQ(buffer.remainder().size(), 488U);

    const std::vector<audio::Samples> second = buffer.push(counting(24, 1000.0F));
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(second[0], counting(512, 512.0F)) << "the carried samples come first, in order";
    EXPECT_TRUE(buffer.remainder().empty());
}

TEST(FrameBufferTest, FrameCountsForBlockSizes) {
    struct Case {
        std::vector<std::size_t> blocks;
        std::size_t frames;
        std::size_t remainder;
    };
    const Case cases[] = {
        {{100}, 0, 100},                 // shorter than a frame: nothing yet
        {{512}, 1, 0},                   //
        {{511, 1}, 1, 0},                // the last missing sample completes it
        {{1536}, 3, 0},                  // several frames from one block
        {{160, 160, 160, 160}, 1, 128},  // 10 ms blocks of a 16 kHz capture
        {{0}, 0, 0},                     //
    };
    for (const Case &test_case : cases) {
        FrameBuffer buffer;
        std::size_t frames = 0;
        for (const std::size_t size : test_case.blocks) {
            for (const audio::Samples &frame : buffer.push(std::vector<float>(size, 0.1F))) {
                EXPECT_EQ(frame.size(), 512U);
                ++frames;
            }
        }
        EXPECT_EQ(frames, test_case.frames);
        EXPECT_EQ(buffer.remainder().size(), test_case.remainder);
    }
    FrameBuffer buffer;
    buffer.push(std::vector<float>(300, 0.1F));
    buffer.reset();
    EXPECT_EQ(buffer.push(std::vector<float>(300, 0.1F)).size(), 0U);
}

// The 1-based index of the first fed probability that returned true, or 0.
std::size_t first_stop(SilenceAutoStop &auto_stop, const std::vector<double> &probabilities) {
    for (std::size_t i = 0; i < probabilities.size(); ++i) {
        if (auto_stop.feed(probabilities[i])) {
            return i + 1;
        }
    }
    return 0;
}

std::vector<double> sequence(std::initializer_list<std::pair<double, std::size_t>> runs) {
    std::vector<double> probabilities;
    for (const auto &[probability, count] : runs) {
        probabilities.insert(probabilities.end(), count, probability);
    }
    return probabilities;
}

TEST(SilenceAutoStopTest, StopsAfterTheLimitOfSilenceFollowingSpeech) {
    struct Case {
        const char *what;
        double limit;
        std::vector<double> probabilities;
        std::size_t expected_stop;
    };
    const Case cases[] = {
        {"1 s stops on the 32nd silent frame", 1.0, sequence({{0.9, 5}, {0.1, 40}}), 5 + 32},
        {"2 s stops on the 63rd silent frame", 2.0, sequence({{0.9, 1}, {0.0, 70}}), 1 + 63},
        {"a limit of 0 never stops", 0.0, sequence({{1.0, 3}, {0.0, 500}}), 0},
        {"a negative limit never stops", -1.0, sequence({{1.0, 3}, {0.0, 500}}), 0},
        {"leading silence never stops", 1.0, sequence({{0.0, 500}}), 0},
        {"speech resets the count", 1.0,
         sequence({{0.9, 1}, {0.1, 31}, {0.9, 1}, {0.1, 31}, {0.6, 1}}), 0},
        {"0.5 counts as speech", 1.0, sequence({{0.5, 1}, {0.49, 31}, {0.5, 1}, {0.49, 32}}),
         1 + 31 + 1 + 32},
        {"silence before speech is not counted", 1.0, sequence({{0.0, 40}, {0.7, 1}, {0.0, 32}}),
         40 + 1 + 32},
    };
    for (const Case &test_case : cases) {
        SilenceAutoStop auto_stop(test_case.limit);
        EXPECT_EQ(first_stop(auto_stop, test_case.probabilities), test_case.expected_stop)
            << test_case.what;
    }
}

TEST(SilenceAutoStopTest, ResetForgetsHeardSpeech) {
    SilenceAutoStop auto_stop(1.0);
    first_stop(auto_stop, sequence({{1.0, 1}, {0.0, 20}}));
    auto_stop.reset();
    EXPECT_EQ(first_stop(auto_stop, sequence({{0.0, 100}})), 0U);
}

TEST(AmplitudeVadTest, IsOneFromTheThresholdUp) {
    struct Case {
        std::vector<float> frame;
        float expected;
    };
    std::vector<float> alternating(512);
    for (std::size_t i = 0; i < alternating.size(); ++i) {
        alternating[i] = i % 2 == 0 ? 0.0151F : -0.0151F;
    }
    const Case cases[] = {
        {{}, 0.0F},
        {std::vector<float>(512, 0.0F), 0.0F},
        {std::vector<float>(512, 0.0149F), 0.0F},
        {std::vector<float>(512, 0.0151F), 1.0F},
        {alternating, 1.0F},
        {std::vector<float>(512, -0.5F), 1.0F},
    };
    AmplitudeVad vad;
    EXPECT_EQ(vad.name(), "amplitude");
    for (const Case &test_case : cases) {
        EXPECT_EQ(vad.prob(test_case.frame), test_case.expected);
    }

    // 0.015 has no exact float; a threshold that has one shows that reaching it is enough.
    AmplitudeVad exact(0.25);
    EXPECT_EQ(exact.prob(std::vector<float>(512, 0.25F)), 1.0F);
    EXPECT_EQ(exact.prob(std::vector<float>(512, 0.2499F)), 0.0F);
}

}  // namespace
}  // namespace dikto::vad
