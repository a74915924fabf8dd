#include "core/vad/frame_buffer.h"

namespace dikto::vad {

std::vector<audio::Samples> FrameBuffer::push(std::span<const float> block) {
    remainder_.insert(remainder_.end(), block.begin(), block.end());
    const auto size = static_cast<std::size_t>(frame_samples_);
    std::vector<audio::Samples> frames;
    std::size_t start = 0;
    for (; start + size <= remainder_.size(); start += size) {
        const auto first = remainder_.begin() + static_cast<std::ptrdiff_t>(start);
        frames.emplace_back(first, first + static_cast<std::ptrdiff_t>(size));
    }
    remainder_.erase(remainder_.begin(), remainder_.begin() + static_cast<std::ptrdiff_t>(start));
    return frames;
}

}  // namespace dikto::vad
