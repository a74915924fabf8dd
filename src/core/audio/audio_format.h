#pragma once

#include <vector>

namespace dikto::audio {

// The application's one audio format: mono 32-bit float samples in -1..1 at TARGET_RATE.
inline constexpr int TARGET_RATE = 16000;

using Samples = std::vector<float>;

}  // namespace dikto::audio
