#pragma once

#include "core/audio/audio_format.h"

#include <QString>

#include <span>

namespace dikto::vad {

inline constexpr int FRAME_SAMPLES = 512;
inline constexpr double FRAME_SECONDS = static_cast<double>(FRAME_SAMPLES) / audio::TARGET_RATE;

// A voice activity detector: the speech probability of one frame of FRAME_SAMPLES samples
// at audio::TARGET_RATE.
class VadBackend {
public:
    virtual ~VadBackend() = default;

    // "amplitude" or "silero".
    virtual QString name() const = 0;
    // Forgets what earlier frames left behind, before another utterance.
    virtual void reset() {}
    // 0..1 for one frame.
    virtual float prob(std::span<const float> frame) = 0;
};

}  // namespace dikto::vad
