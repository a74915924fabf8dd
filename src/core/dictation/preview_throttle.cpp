#include "core/dictation/preview_throttle.h"

#include "core/engines/strip_non_speech.h"
#include "core/platform/monotonic_clock.h"

namespace dikto::dictation {

PreviewThrottle::PreviewThrottle(Emit sink, MonotonicClock clock)
    : emit_(std::move(sink)),
      clock_(clock ? std::move(clock) : MonotonicClock(monotonic_seconds)) {}

void PreviewThrottle::on_segment(const engines::Segment &segment) {
    texts_.append(segment.text);
    emit_preview();
}

void PreviewThrottle::emit_preview(bool force) {
    const double now = clock_();
    if (!force && last_preview_ && now - *last_preview_ < PREVIEW_EMIT_INTERVAL_SECONDS)
        return;
    last_preview_ = now;
    emit_(engines::strip_non_speech(texts_.join(QLatin1Char(' '))));
}

}  // namespace dikto::dictation
