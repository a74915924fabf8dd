#pragma once

#include "core/dictation/engine_cache.h"
#include "core/dictation/work_settings.h"
#include "core/models/catalog.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace dikto::dictation {

// The end of one transcription: the text, or an error with its fix hint (empty when it has none).
struct WorkOutcome {
    QString text;
    QString error;
    QString hint;
};

using PartialTextSink = std::function<void(const QString &text)>;
using UsageRecorder =
    std::function<void(const EnginePtr &engine, const std::optional<models::CatalogModel> &model,
                       std::span<const float> audio)>;

// A worker thread's transcription: obtains the engine (the local model's or the configured cloud
// provider's), transcribes with live previews when the transcription mode is streaming, logs its
// timings, hands the usage on and releases the engine whatever happens. Blocks; never throws.
// `settings` are those of the moment the work was handed over; the cache reads its own.
//
// Runs on a thread that nobody waits for and that may outlive the application object. It touches
// only what it owns or shares (the cache, the settings copy, the caller's sinks), the log, whose
// loggers are never destroyed, and Qt's translation, which returns the source text once the
// application object is gone.
WorkOutcome run_transcription(EngineCache &cache, const WorkSettings &settings,
                              std::span<const float> audio,
                              std::optional<models::CatalogModel> model, EngineLoadPtr prewarm,
                              PartialTextSink partial_text, UsageRecorder record_usage);

}  // namespace dikto::dictation
