#pragma once

#include "core/dictation/engine_cache.h"
#include "core/models/catalog.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace dikto {
class SettingsService;
}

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
WorkOutcome run_transcription(EngineCache &cache, SettingsService &settings,
                              std::span<const float> audio,
                              std::optional<models::CatalogModel> model, EngineLoadPtr prewarm,
                              PartialTextSink partial_text, UsageRecorder record_usage);

}  // namespace dikto::dictation
