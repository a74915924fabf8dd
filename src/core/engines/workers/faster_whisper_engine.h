// SPDX-License-Identifier: MIT
#pragma once

#include "core/cuda_runtime/cuda_runtime_components.h"
#include "core/cuda_runtime/cuda_runtime_status.h"
#include "core/engines/stt_engine.h"
#include "core/engines/workers/kept_worker.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace dikto::engines {

struct FasterWhisperLimits {
    std::chrono::milliseconds load;     // from start to the model being ready
    std::chrono::milliseconds silence;  // between two lines of one transcription
    qsizetype line;                     // bytes of one answer line

    bool operator==(const FasterWhisperLimits &) const = default;
};

inline constexpr FasterWhisperLimits FASTER_WHISPER_LIMITS{std::chrono::minutes(5),
                                                           std::chrono::minutes(5), 1 << 20};

// Device and compute type the model is created with.
struct DeviceChoice {
    QString device;
    QString compute_type;

    bool operator==(const DeviceChoice &) const = default;
};

// The device setting ("auto", "cpu" or "cuda") resolved against the CUDA probe, which is only run
// when the setting needs it.
DeviceChoice choose_device(const QString &device_setting,
                           const std::function<CudaRuntimeStatus()> &probe);

// Whisper models in the CTranslate2 format, run by faster-whisper in the optional runtime that
// dikto-gpu-setup installs, on CUDA when it is ready and on the CPU otherwise. The
// model is loaded once in a worker process that stays running until unload, and each decoded
// segment comes back the moment it is ready.
class FasterWhisperEngine : public STTEngine {
public:
    // Without a runtime, the application's own is looked for at load.
    FasterWhisperEngine(QString model_dir, int threads = 0, QString device = QStringLiteral("auto"),
                        std::optional<FasterWhisperRuntime> runtime = std::nullopt,
                        std::function<CudaRuntimeStatus()> probe = {},
                        FasterWhisperLimits limits = FASTER_WHISPER_LIMITS);
    ~FasterWhisperEngine() override;

    QString id() const override { return QStringLiteral("fasterwhisper"); }
    QString name() const override { return QStringLiteral("faster-whisper"); }

    bool is_loaded() const override { return worker_ != nullptr; }
    void load() override;
    void unload() override;
    TranscribeResult transcribe(std::span<const float> audio,
                                const std::optional<QString> &language = std::nullopt,
                                const SegmentCallback &on_segment = {}) override;

    // Kills the worker; safe from any thread. A transcription in progress fails and the engine
    // ends up unloaded.
    void interrupt() override { stop_->request(); }

    // What the running worker was created with; empty when not loaded.
    const DeviceChoice &loaded_on() const { return loaded_on_; }
    qint64 worker_pid() const { return worker_ ? worker_->pid() : -1; }

private:
    std::unique_ptr<KeptWorker> start_worker(const DeviceChoice &choice, int threads);

    const QString model_dir_;
    const int threads_;
    const QString device_;
    const std::optional<FasterWhisperRuntime> given_runtime_;
    FasterWhisperRuntime runtime_;
    const std::function<CudaRuntimeStatus()> probe_;
    const FasterWhisperLimits limits_;
    const std::shared_ptr<WorkerStop> stop_ = std::make_shared<WorkerStop>();
    std::unique_ptr<KeptWorker> worker_;
    DeviceChoice loaded_on_;
};

}  // namespace dikto::engines
