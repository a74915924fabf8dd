#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace dikto::engines {

// One transcribed stretch; times in milliseconds from the start of the audio given to transcribe.
struct Segment {
    QString text;  // trimmed; non-speech annotations are still in it
    std::int64_t t0_ms = 0;
    std::int64_t t1_ms = 0;

    bool operator==(const Segment &) const = default;
};

struct TranscribeResult {
    std::vector<Segment> segments;  // in time order
    // The requested language code; absent when the model detected the language.
    std::optional<QString> language;

    // The segment texts joined with one space, with non-speech annotations removed.
    QString text() const;

    bool operator==(const TranscribeResult &) const = default;
};

using SegmentCallback = std::function<void(const Segment &)>;

}  // namespace dikto::engines
