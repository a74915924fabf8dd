#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/audio/conversion.h"

namespace dikto::audio {
namespace {

std::vector<float> ramp(std::size_t n) {
    std::vector<float> samples(n);
    for (std::size_t i = 0; i < n; ++i) {
        samples[i] = std::sin(static_cast<float>(i) * 0.01F) * 0.5F;
    }
    return samples;
}

struct ResampleCase {
    std::size_t input_samples;
    int src_rate;
    int dst_rate;
    std::size_t expected_samples;
};

TEST(ResampleTest, LengthsFollowTheRateRatioRoundedHalfToEvenAndKeepTheEnds) {
    const ResampleCase cases[] = {
        {480, 48000, 16000, 160},    // a 10 ms block of a 48 kHz device
        {1024, 44100, 16000, 372},   // 371.52 rounds up
        {5, 32000, 16000, 2},        // 2.5 is a tie and goes to the even 2
        {7, 32000, 16000, 4},        // 3.5 is a tie and goes to the even 4
        {960, 96000, 16000, 160},    //
        {80, 8000, 16000, 160},      // upsampling
        {2, 48000, 16000, 1},        // 0.67 rounds to 1
        {1, 48000, 16000, 1},        // never fewer than one sample
        {1, 44100, 16000, 1},        // 0.36 would round to 0
        {4410, 44100, 16000, 1600},  //
    };
    for (const ResampleCase &test_case : cases) {
        const std::vector<float> input = ramp(test_case.input_samples);
        const Samples output = resample(input, test_case.src_rate, test_case.dst_rate);
        SCOPED_TRACE(testing::Message()
                     << test_case.input_samples << " samples at " << test_case.src_rate);
        ASSERT_EQ(output.size(), test_case.expected_samples);
        EXPECT_EQ(output.front(), input.front());
        if (output.size() > 1) {
            EXPECT_EQ(output.back(), input.back());
        }
    }
}

TEST(ResampleTest, InterpolatesLinearlyBetweenNeighbours) {
    const std::vector<float> input = {0.0F, 1.0F, 0.0F, -1.0F, 0.0F};
    // 5 samples to 9: positions step by 0.5 through the input.
    const Samples output = resample(input, 10000, 18000);
    const std::vector<float> expected = {0.0F, 0.5F, 1.0F, 0.5F, 0.0F, -0.5F, -1.0F, -0.5F, 0.0F};
    EXPECT_EQ(output, expected);
}

TEST(ResampleTest, EqualRatesAndEmptyBlocksPassThrough) {
    const std::vector<float> input = ramp(333);
    EXPECT_EQ(resample(input, 16000, 16000), input);
    EXPECT_TRUE(resample({}, 48000, 16000).empty());
}

TEST(ToMonoTest, AveragesChannelsFrameByFrame) {
    const std::vector<float> stereo = {0.5F, -0.5F, 1.0F, 0.0F, 0.25F, 0.75F};
    EXPECT_EQ(to_mono(stereo, 2), (std::vector<float>{0.0F, 0.5F, 0.5F}));
    const std::vector<float> four = {1.0F, 1.0F, 0.0F, 0.0F};
    EXPECT_EQ(to_mono(four, 4), (std::vector<float>{0.5F}));
    EXPECT_EQ(to_mono(stereo, 1), stereo);
}

TEST(RmsLevelTest, ScalesByFourAndCapsAtOne) {
    struct Case {
        std::vector<float> block;
        float expected;
    };
    const Case cases[] = {
        {{}, 0.0F},
        {std::vector<float>(512, 0.0F), 0.0F},
        {std::vector<float>(512, 0.25F), 1.0F},
        {std::vector<float>(512, -0.1F), 0.4F},
        {{0.1F, -0.1F, 0.1F, -0.1F}, 0.4F},
        {std::vector<float>(16, 0.9F), 1.0F},
    };
    for (const Case &test_case : cases) {
        EXPECT_FLOAT_EQ(rms_level(test_case.block), test_case.expected);
    }
}

}  // namespace
}  // namespace dikto::audio
