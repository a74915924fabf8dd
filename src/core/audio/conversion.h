#pragma once

#include <span>

#include "core/audio/audio_format.h"

// The per-block conversions of the capture path. Each block is converted on its own, with no
// state carried between blocks, so the audio callback can run them on any thread.
namespace dikto::audio {

// Interleaved frames of `channels` samples each become their per-frame channel mean; a mono block
// is copied as it is.
Samples to_mono(std::span<const float> interleaved, int channels = 1);

// Linear interpolation over the block, first and last samples kept exactly. The output length is
// the input length scaled by the rate ratio, rounded to the nearest integer (ties to even), at
// least 1.
Samples resample(std::span<const float> block, int src_rate, int dst_rate = TARGET_RATE);

// Meter level 0..1: the RMS times 4, capped at 1, because speech peaks well below full scale.
float rms_level(std::span<const float> block);

// The plain root mean square, in double precision; 0 for an empty block.
double root_mean_square(std::span<const float> block);

}  // namespace dikto::audio
