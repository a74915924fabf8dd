#include "core/dictation/live/pause_detector.h"

namespace dikto::dictation {

PauseDetector::Step PauseDetector::feed(double speech_probability) {
    ++frames_;
    Step step;
    if (speech_probability >= threshold_) {
        step.speech_resumed = in_pause_;
        heard_speech_ = true;
        in_pause_ = false;
        speech_end_ = position();
        silent_frames_ = 0;
        return step;
    }
    if (!heard_speech_ || in_pause_) {
        return step;
    }
    if (++silent_frames_ >= delay_frames_) {
        in_pause_ = true;
        last_pause_at_ = position();
        step.pause_at = last_pause_at_;
    }
    return step;
}

}  // namespace dikto::dictation
