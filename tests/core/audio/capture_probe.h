#pragma once

#include <QObject>

#include <algorithm>
#include <vector>

#include "core/audio/audio_recorder.h"

namespace dikto::testing {

// Collects a recorder's levels and frames on the GUI thread. Both come from the audio thread
// during a real capture and so arrive queued, as they do for the application's own receivers.
class CaptureProbe : public QObject {
public:
    explicit CaptureProbe(audio::AudioRecorder &recorder) {
        connect(&recorder, &audio::AudioRecorder::levelChanged, this,
                [this](float level) { levels.push_back(level); });
        connect(&recorder, &audio::AudioRecorder::frameCaptured, this,
                [this](const audio::Samples &block) { frames.push_back(block); });
    }

    float loudest() const {
        return levels.empty() ? 0.0F : *std::max_element(levels.begin(), levels.end());
    }

    std::vector<float> levels;
    std::vector<audio::Samples> frames;
};

}  // namespace dikto::testing
