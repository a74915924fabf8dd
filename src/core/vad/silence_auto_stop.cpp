#include "core/vad/silence_auto_stop.h"

namespace dikto::vad {

bool SilenceAutoStop::feed(double speech_prob) {
    if (limit_ <= 0.0) {
        return false;
    }
    if (speech_prob >= threshold_) {
        heard_speech_ = true;
        silence_ = 0.0;
        return false;
    }
    if (!heard_speech_) {
        return false;
    }
    silence_ += frame_seconds_;
    return silence_ >= limit_;
}

void SilenceAutoStop::reset() {
    heard_speech_ = false;
    silence_ = 0.0;
}

}  // namespace dikto::vad
