// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/stt_engine.h"
#include "core/engines/workers/worker_run.h"
#include "core/models/catalog.h"

#include <QString>

#include <chrono>
#include <memory>

namespace dikto::engines {

// A worker loads its model at every call, so it may take long on a slow machine.
inline constexpr WorkerLimits EXTERNAL_WORKER_LIMITS{std::chrono::seconds(1'800), 1 << 20};

// NVIDIA models that run in a Python runtime the user sets up below experimental/. Each
// transcription hands the audio to a worker program in that runtime as a WAV file and reads one
// line of JSON back; nothing stays loaded in between.
class ExternalNvidiaEngine : public STTEngine {
public:
    explicit ExternalNvidiaEngine(models::CatalogModel model,
                                  WorkerLimits limits = EXTERNAL_WORKER_LIMITS);

    bool is_loaded() const override { return loaded_; }
    // Checks only that the runtime's interpreter exists.
    void load() override;
    void unload() override { loaded_ = false; }
    TranscribeResult transcribe(std::span<const float> audio,
                                const std::optional<QString> &language = std::nullopt,
                                const SegmentCallback &on_segment = {}) override;

    // Kills a running worker; safe from any thread. The transcription in progress fails.
    void interrupt() override { stop_->request(); }

    const QString &interpreter() const { return interpreter_; }

protected:
    virtual const char *worker_program() const = 0;

private:
    const models::CatalogModel model_;
    const QString interpreter_;
    const WorkerLimits limits_;
    bool loaded_ = false;
    const std::shared_ptr<WorkerStop> stop_ = std::make_shared<WorkerStop>();
};

class ParakeetEngine final : public ExternalNvidiaEngine {
public:
    using ExternalNvidiaEngine::ExternalNvidiaEngine;
    QString id() const override { return QStringLiteral("parakeet"); }
    QString name() const override { return QStringLiteral("NVIDIA Parakeet"); }

protected:
    const char *worker_program() const override;
};

class CanaryEngine final : public ExternalNvidiaEngine {
public:
    using ExternalNvidiaEngine::ExternalNvidiaEngine;
    QString id() const override { return QStringLiteral("canary"); }
    QString name() const override { return QStringLiteral("NVIDIA Canary"); }

protected:
    const char *worker_program() const override;
};

}  // namespace dikto::engines
