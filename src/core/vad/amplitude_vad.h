#pragma once

#include "core/vad/vad_backend.h"

namespace dikto::vad {

// The detector that always works: a frame is speech when its RMS reaches the threshold, so the
// probability is exactly 0 or 1.
class AmplitudeVad : public VadBackend {
public:
    static constexpr double DEFAULT_THRESHOLD = 0.015;

    explicit AmplitudeVad(double threshold = DEFAULT_THRESHOLD) : threshold_(threshold) {}

    QString name() const override { return QStringLiteral("amplitude"); }
    float prob(std::span<const float> frame) override;

private:
    double threshold_;
};

}  // namespace dikto::vad
