#pragma once

#include "core/vad/vad_backend.h"

namespace dikto::vad {

// Turns per-frame speech probabilities into a stop verdict: stop once the silence after the first
// speech has lasted the limit. Leading silence never stops a recording; a limit of 0 or less
// never stops at all.
class SilenceAutoStop {
public:
    explicit SilenceAutoStop(double silence_seconds, double frame_seconds = FRAME_SECONDS,
                             double speech_prob_threshold = 0.5)
        : limit_(silence_seconds),
          frame_seconds_(frame_seconds),
          threshold_(speech_prob_threshold) {}

    // True when the recording should stop now.
    bool feed(double speech_prob);
    void reset();

private:
    double limit_;
    double frame_seconds_;
    double threshold_;
    bool heard_speech_ = false;
    double silence_ = 0.0;
};

}  // namespace dikto::vad
