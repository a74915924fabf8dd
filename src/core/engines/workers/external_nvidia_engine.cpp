// SPDX-License-Identifier: MIT
#include "core/engines/workers/external_nvidia_engine.h"

#include <QCoreApplication>

#include "core/cuda_runtime/nvidia_setup_command.h"
#include "core/engines/cloud/wav_encoding.h"
#include "core/engines/engine_errors.h"
#include "core/engines/workers/private_audio_file.h"
#include "core/engines/workers/python_worker.h"
#include "core/engines/workers/worker_programs.h"
#include "core/engines/workers/worker_reply.h"
#include "core/models/model_registry.h"

#include <QFileInfo>

namespace dikto::engines {

ExternalNvidiaEngine::ExternalNvidiaEngine(models::CatalogModel model, WorkerLimits limits)
    : model_(std::move(model)),
      interpreter_(models::external_runtime_python(model_)),
      limits_(limits) {}

void ExternalNvidiaEngine::load() {
    if (!QFileInfo::exists(interpreter_)) {
        throw EngineUnavailable(
            QCoreApplication::translate("ExternalNvidiaEngine", "%1 runtime is not installed")
                .arg(name()),
            QStringLiteral(
                "Install the optional NVIDIA runtime from the Models page, or run:\n\n") +
                nvidia_setup_command(model_));
    }
    loaded_ = true;
}

TranscribeResult ExternalNvidiaEngine::transcribe(std::span<const float> audio,
                                                  const std::optional<QString> &language,
                                                  const SegmentCallback &on_segment) {
    if (!loaded_) {
        throw EngineNotLoaded();
    }
    stop_->clear();
    const QString code = language && !language->isEmpty() ? *language : QStringLiteral("auto");
    QString text;
    {
        const PrivateAudioFile wav(to_wav_bytes(audio), QStringLiteral("dikto-nvidia-"),
                                   QStringLiteral(".wav"));
        const WorkerRun run = run_worker(
            interpreter_, isolated_python(worker_program(), {wav.path(), code}), limits_, *stop_);
        text = reply_text(name(), run);
    }
    TranscribeResult result;
    result.language = language;
    if (text.isEmpty()) {
        result.segments.push_back(Segment{});
        return result;
    }
    const Segment segment{text, 0, static_cast<std::int64_t>(audio.size() / 16)};
    result.segments.push_back(segment);
    if (on_segment) {
        on_segment(segment);
    }
    return result;
}

const char *ParakeetEngine::worker_program() const {
    return PARAKEET_WORKER_PROGRAM;
}

const char *CanaryEngine::worker_program() const {
    return CANARY_WORKER_PROGRAM;
}

}  // namespace dikto::engines
