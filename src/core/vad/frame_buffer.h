#pragma once

#include <span>
#include <vector>

#include "core/audio/audio_format.h"
#include "core/vad/vad_backend.h"

namespace dikto::vad {

// Cuts captured blocks of any size into whole detector frames, carrying the rest over to the
// next block.
class FrameBuffer {
public:
    explicit FrameBuffer(int frame_samples = FRAME_SAMPLES) : frame_samples_(frame_samples) {}

    // The complete frames now available, in order.
    std::vector<audio::Samples> push(std::span<const float> block);
    void reset() { remainder_.clear(); }

    const audio::Samples &remainder() const { return remainder_; }

private:
    int frame_samples_;
    audio::Samples remainder_;
};

}  // namespace dikto::vad
