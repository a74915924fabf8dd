// SPDX-License-Identifier: MIT
#include "core/dictation/usage_handoff.h"

#include "core/engines/cloud/cloud_stt_engine.h"
#include "core/log/log.h"
#include "core/usage/usage_tracker.h"

#include <exception>

namespace dikto::dictation {
namespace {

// 16 kHz samples to whole milliseconds.
constexpr std::int64_t SAMPLES_PER_MS = 16;

void record(usage::UsageTracker &tracker, const EnginePtr &engine,
            const std::optional<models::CatalogModel> &model, std::span<const float> audio) {
    const auto *cloud = dynamic_cast<const engines::CloudSTTEngine *>(engine.get());
    if (cloud != nullptr && cloud->last_usage()) {
        const engines::CloudUsage &used = *cloud->last_usage();
        tracker.record(used.provider, used.model, used.audio_ms, used.tokens_in, used.tokens_out,
                       used.cost_uusd);
        return;
    }
    tracker.record(QStringLiteral("local"), model ? model->id : QStringLiteral("unknown"),
                   static_cast<std::int64_t>(audio.size()) / SAMPLES_PER_MS);
}

}  // namespace

UsageRecorder usage_recorder(std::shared_ptr<usage::UsageTracker> tracker) {
    if (!tracker) {
        return {};
    }
    return [tracker = std::move(tracker)](const EnginePtr &engine,
                                          const std::optional<models::CatalogModel> &model,
                                          std::span<const float> audio) {
        try {
            record(*tracker, engine, model, audio);
        } catch (const std::exception &failure) {
            log::logger("dikto.dictation")
                .warning(QStringLiteral("usage not recorded: %1").arg(failure.what()));
        }
    };
}

}  // namespace dikto::dictation
