#pragma once

#include "core/engines/segment.h"
#include "core/platform/monotonic_clock.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dikto::dictation {

// Builds the live preview of a streaming transcription from the segments decoded so far, and
// hands it on at most once per PREVIEW_EMIT_INTERVAL_SECONDS unless forced. Used by one thread.
class PreviewThrottle {
public:
    static constexpr double PREVIEW_EMIT_INTERVAL_SECONDS = 0.25;
    using Emit = std::function<void(const QString &preview)>;

    explicit PreviewThrottle(Emit sink, MonotonicClock clock = {});

    // The first segment always produces a preview.
    void on_segment(const engines::Segment &segment);
    void emit_preview(bool force = false);

private:
    Emit emit_;
    MonotonicClock clock_;
    QStringList texts_;
    std::optional<double> last_preview_;
};

}  // namespace dikto::dictation
