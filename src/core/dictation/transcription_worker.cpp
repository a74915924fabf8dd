#include "core/dictation/transcription_worker.h"

#include "core/dictation/coverage/speech_coverage.h"
#include "core/dictation/error_text.h"
#include "core/dictation/long_form_chunks.h"
#include "core/dictation/preview_throttle.h"
#include "core/dictation/transcription_language.h"
#include "core/engines/engine_errors.h"
#include "core/log/log.h"
#include "core/platform/monotonic_clock.h"
#include "core/vad/create_vad.h"

#include <QCoreApplication>

namespace dikto::dictation {

namespace {

// A cloud engine comes back reserved by ensure_cloud_engine.
ObtainedEngine obtain_engine(EngineCache &cache, const QString &engine_setting,
                             const std::optional<models::CatalogModel> &model,
                             const EngineLoadPtr &prewarm) {
    if (engine_setting != QLatin1String("local"))
        return {cache.ensure_cloud_engine(engine_setting), 0.0, 0.0};
    if (!model) {
        throw engines::EngineUnavailable(
            QCoreApplication::translate("DictationService", "No speech model is installed."),
            QCoreApplication::translate("DictationService", "Download a model under Models."));
    }
    return cache.wait_for_local_engine(*model, prewarm, true);
}

}  // namespace

namespace {

// A local engine that stopped early, or skipped a long stretch, leaves speech without text: what
// Silero hears in the gaps between the segments is decoded again. Without Silero the check is left
// out, as the loudness threshold takes noise for speech.
void complete_if_cut_short(engines::STTEngine &engine, std::span<const float> audio,
                           const std::optional<QString> &language,
                           engines::TranscribeResult &result) {
    const auto audio_ms = static_cast<std::int64_t>(audio.size() * 1000 / audio::TARGET_RATE);
    if (gaps_between_segments(result.segments, audio_ms).empty()) {
        return;
    }
    const std::unique_ptr<vad::VadBackend> detector = vad::create_vad(true);
    if (detector->name() != QLatin1String("silero")) {
        return;
    }
    const QString raw = result.text();
    const int decoded_again = complete_cut_short_result(engine, audio, language, *detector, result);
    if (decoded_again > 0) {
        log::logger("dikto.dictation")
            .warning(QStringLiteral("cut_short_completed stretches=%1 characters_before=%2 "
                                    "characters_after=%3")
                         .arg(decoded_again)
                         .arg(raw.size())
                         .arg(result.text().size()));
    }
}

}  // namespace

WorkOutcome run_transcription(EngineCache &cache, const WorkSettings &settings,
                              std::span<const float> audio,
                              std::optional<models::CatalogModel> model, EngineLoadPtr prewarm,
                              PartialTextSink partial_text, UsageRecorder record_usage) {
    const double pipeline_start = monotonic_seconds();
    EnginePtr engine;
    WorkOutcome outcome;
    try {
        const QString &engine_setting = settings.engine;
        const bool local = engine_setting == QLatin1String("local");
        const ObtainedEngine obtained = obtain_engine(cache, engine_setting, model, prewarm);
        engine = obtained.engine;

        PreviewThrottle preview([&partial_text](const QString &text) {
            if (partial_text)
                partial_text(text);
        });
        const std::optional<QString> language = transcription_language(settings);
        const bool streaming = settings.transcription_mode == QLatin1String("streaming");

        const double inference_start = monotonic_seconds();
        engines::SegmentCallback on_segment;
        std::function<void(bool)> emit_preview;
        if (streaming) {
            on_segment = [&preview](const engines::Segment &segment) {
                preview.on_segment(segment);
            };
            emit_preview = [&preview](bool force) { preview.emit_preview(force); };
        }
        auto [result, chunks] =
            transcribe_with_long_form_chunks(*engine, audio, language, on_segment, emit_preview);
        if (local) {
            complete_if_cut_short(*engine, audio, language, result);
        }
        const double now = monotonic_seconds();
        const double inference_seconds = now - inference_start;
        const double pipeline_seconds = now - pipeline_start;
        const double audio_seconds = static_cast<double>(audio.size()) / audio::TARGET_RATE;
        const double realtime_factor = audio_seconds > 0 ? inference_seconds / audio_seconds : 0.0;
        log::logger("dikto.dictation")
            .info(QString::asprintf(
                "transcription_complete engine=%s model=%s audio_seconds=%.2f "
                "model_load_seconds=%.2f engine_wait_seconds=%.2f inference_seconds=%.2f "
                "pipeline_seconds=%.2f realtime_factor=%.3f chunks=%d",
                engine->id().toUtf8().constData(),
                (local && model ? model->id : QStringLiteral("unknown")).toUtf8().constData(),
                audio_seconds, obtained.load_seconds, obtained.wait_seconds, inference_seconds,
                pipeline_seconds, realtime_factor, chunks));

        if (record_usage)
            record_usage(engine, model, audio);
        const QString text = result.text();
        if (streaming && !text.isEmpty() && partial_text)
            partial_text(text);
        outcome.text = text;
    } catch (...) {
        const ErrorText error = describe_error(std::current_exception());
        outcome = {QString(), error.text, error.hint};
    }
    if (engine)
        cache.release(engine);
    return outcome;
}

}  // namespace dikto::dictation
