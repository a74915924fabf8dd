#pragma once

#include "core/engines/segment.h"

#include <QString>

#include <optional>
#include <span>

namespace dikto::engines {

// What the dictation service knows of a speech-to-text engine. Construction only stores
// configuration; load does the heavy work and reports what is missing as EngineUnavailable.
// The service never overlaps load, transcribe and unload of one instance, so engines hold no
// locks of their own.
class STTEngine {
public:
    virtual ~STTEngine() = default;

    // Short machine identifier of the engine kind and its display name.
    virtual QString id() const { return QStringLiteral("base"); }
    virtual QString name() const { return QStringLiteral("Base"); }

    virtual bool is_loaded() const = 0;
    // Idempotent; throws EngineUnavailable when the model or the runtime is missing.
    virtual void load() = 0;
    // Safe when not loaded and when called twice.
    virtual void unload() = 0;
    // `audio` is 16 kHz mono float samples. An absent or empty language, or "auto", asks the model
    // to detect it. `on_segment`, when given, is called on the calling thread as segments are
    // decoded. Throws EngineNotLoaded when not loaded.
    virtual TranscribeResult transcribe(std::span<const float> audio,
                                        const std::optional<QString> &language = std::nullopt,
                                        const SegmentCallback &on_segment = {}) = 0;
    // Ends a transcription in progress as soon as it can, which then fails; safe from any thread.
    // For engines whose work happens in a helper process that may hang; the others ignore it.
    virtual void interrupt() {}
};

}  // namespace dikto::engines
