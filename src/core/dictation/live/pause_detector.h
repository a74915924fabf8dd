#pragma once

#include <cstddef>
#include <optional>

namespace dikto::dictation {

// Follows a recording's voice activity frame by frame and says where speech pauses. A pause is
// reported once, after `delay_frames` silent frames that follow speech; it ends at the current
// frame, so the audio up to it holds the last words and a short stretch of silence.
class PauseDetector {
public:
    // About 0.1 s of silence at the detectors' 32 ms frames. Gaps between words often last that
    // long, so many speculations go stale; each is interrupted within a graph node, and the one
    // at the last pause starts early enough to hide most of the wait for a silence auto-stop.
    static constexpr int DEFAULT_DELAY_FRAMES = 3;

    explicit PauseDetector(std::size_t frame_samples, int delay_frames = DEFAULT_DELAY_FRAMES,
                           double speech_threshold = 0.5)
        : frame_samples_(frame_samples),
          delay_frames_(delay_frames),
          threshold_(speech_threshold) {}

    struct Step {
        // A pause began: the sample position (from the start of the recording) where it was
        // recognised.
        std::optional<std::size_t> pause_at;
        // The first speech frame after a reported pause.
        bool speech_resumed = false;
    };

    Step feed(double speech_probability);

    // Samples covered by the frames fed so far.
    std::size_t position() const { return frames_ * frame_samples_; }
    // Whether the latest reported pause still lasts: no speech frame since.
    bool in_pause() const { return in_pause_; }
    // Where the latest reported pause was recognised.
    std::size_t last_pause_at() const { return last_pause_at_; }
    // The end of the latest speech frame.
    std::size_t speech_end() const { return speech_end_; }

private:
    const std::size_t frame_samples_;
    const int delay_frames_;
    const double threshold_;
    std::size_t frames_ = 0;
    int silent_frames_ = 0;
    bool heard_speech_ = false;
    bool in_pause_ = false;
    std::size_t last_pause_at_ = 0;
    std::size_t speech_end_ = 0;
};

}  // namespace dikto::dictation
