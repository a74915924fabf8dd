#pragma once

#include "core/engines/segment.h"

#include <QString>

#include <atomic>
#include <optional>
#include <span>

namespace dikto::engines {

// What the dictation service knows of a speech-to-text engine. Construction only stores
// configuration; load does the heavy work and reports what is missing as EngineUnavailable.
// The service never overlaps load, transcribe and unload of one instance, and overlaps
// transcriptions only on engines that support it, so the others hold no locks of their own.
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
    // As transcribe, for audio that continues `preceding_text` (what was already transcribed of
    // the same dictation), which engines that condition on earlier text use as their prompt; the
    // others ignore it. Setting `*stop` from any thread ends this transcription early, which then
    // throws EngineInterrupted, on engines that can stop early.
    virtual TranscribeResult transcribe_continuing(std::span<const float> audio,
                                                   const QString &preceding_text,
                                                   const std::optional<QString> &language,
                                                   const SegmentCallback &on_segment = {},
                                                   const std::atomic<bool> *stop = nullptr) {
        (void)preceding_text;
        (void)stop;
        return transcribe(audio, language, on_segment);
    }
    // Whether transcribe and transcribe_continuing may run on several threads at once.
    virtual bool supports_concurrent_transcriptions() const { return false; }
    // Whether a decode no longer wanted ends at once through transcribe's stop flag. Decoding
    // during the pauses of a recording runs only on such engines: elsewhere a stale decode (a
    // helper process that loads its model each time, a decoder that ignores the flag) would
    // hold up the decode of the whole recording at the stop.
    virtual bool stops_stale_decodes() const { return false; }
    // Ends a transcription in progress as soon as it can, which then fails; safe from any thread.
    // Engines that cannot stop early ignore it.
    virtual void interrupt() {}
};

}  // namespace dikto::engines
