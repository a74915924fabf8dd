#include "core/vad/amplitude_vad.h"

#include "core/audio/conversion.h"

namespace dikto::vad {

float AmplitudeVad::prob(std::span<const float> frame) {
    if (frame.empty()) {
        return 0.0F;
    }
    return audio::root_mean_square(frame) >= threshold_ ? 1.0F : 0.0F;
}

}  // namespace dikto::vad
