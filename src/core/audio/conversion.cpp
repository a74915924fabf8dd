#include "core/audio/conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dikto::audio {
namespace {

// n * numerator / denominator rounded to the nearest integer, ties to the even one, in exact
// integer arithmetic so that 2.5 really is a tie.
std::int64_t scaled_length(std::int64_t n, std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t product = n * numerator;
    std::int64_t quotient = product / denominator;
    const std::int64_t twice_remainder = 2 * (product % denominator);
    if (twice_remainder > denominator || (twice_remainder == denominator && quotient % 2 != 0)) {
        ++quotient;
    }
    return quotient;
}

}  // namespace

Samples to_mono(std::span<const float> interleaved, int channels) {
    if (channels <= 1) {
        return Samples(interleaved.begin(), interleaved.end());
    }
    const std::size_t width = static_cast<std::size_t>(channels);
    const std::size_t frames = interleaved.size() / width;
    Samples mono(frames);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        double sum = 0.0;
        for (std::size_t channel = 0; channel < width; ++channel) {
            sum += interleaved[frame * width + channel];
        }
        mono[frame] = static_cast<float>(sum / static_cast<double>(channels));
    }
    return mono;
}

Samples resample(std::span<const float> block, int src_rate, int dst_rate) {
    if (src_rate == dst_rate || block.empty()) {
        return Samples(block.begin(), block.end());
    }
    const auto n = static_cast<std::int64_t>(block.size());
    const std::int64_t n_out = std::max<std::int64_t>(1, scaled_length(n, dst_rate, src_rate));
    Samples out(static_cast<std::size_t>(n_out));
    for (std::int64_t k = 0; k < n_out; ++k) {
        const double position =
            n_out == 1 ? 0.0 : static_cast<double>(k * (n - 1)) / static_cast<double>(n_out - 1);
        const auto left = static_cast<std::int64_t>(std::floor(position));
        if (left >= n - 1) {
            out[static_cast<std::size_t>(k)] = block[static_cast<std::size_t>(n - 1)];
            continue;
        }
        const double fraction = position - static_cast<double>(left);
        const double a = block[static_cast<std::size_t>(left)];
        const double b = block[static_cast<std::size_t>(left + 1)];
        out[static_cast<std::size_t>(k)] = static_cast<float>(a + (b - a) * fraction);
    }
    return out;
}

double root_mean_square(std::span<const float> block) {
    if (block.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const float sample : block) {
        sum += static_cast<double>(sample) * static_cast<double>(sample);
    }
    return std::sqrt(sum / static_cast<double>(block.size()));
}

float rms_level(std::span<const float> block) {
    return static_cast<float>(std::min(1.0, root_mean_square(block) * 4.0));
}

}  // namespace dikto::audio
