#pragma once

#include <QString>

#include <span>

namespace dikto::vad {

inline constexpr int FRAME_SAMPLES = 512;
inline constexpr double FRAME_SECONDS = 0.032;  // FRAME_SAMPLES at 16 kHz

// A voice activity detector: the speech probability of one 512-sample 16 kHz frame.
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
