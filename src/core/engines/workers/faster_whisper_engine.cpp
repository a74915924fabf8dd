// SPDX-License-Identifier: MIT
#include "core/engines/workers/faster_whisper_engine.h"

#include <QCoreApplication>

#include "core/cuda_runtime/nvidia_setup_command.h"
#include "core/cuda_runtime/probe_cuda_runtime.h"
#include "core/engines/engine_errors.h"
#include "core/engines/workers/private_audio_file.h"
#include "core/engines/workers/python_worker.h"
#include "core/engines/workers/worker_programs.h"

#include <QFileInfo>
#include <QJsonValue>

#include <cmath>

namespace dikto::engines {
namespace {

const QString CPU = QStringLiteral("cpu");
const QString CUDA = QStringLiteral("cuda");
const QString AUTO = QStringLiteral("auto");

QString event_of(const QJsonObject &line) {
    return line.value(QStringLiteral("event")).toString();
}

QString message_of(const QJsonObject &line) {
    return line.value(QStringLiteral("message")).toString();
}

std::int64_t milliseconds(const QJsonValue &seconds) {
    return static_cast<std::int64_t>(std::trunc(seconds.toDouble() * 1000));
}

EngineUnavailable load_failure(const QString &error) {
    return EngineUnavailable(
        QCoreApplication::translate("FasterWhisperEngine", "faster-whisper failed to load: %1")
            .arg(error),
        QCoreApplication::translate("FasterWhisperEngine",
                                    "Re-download the model from the Models page."));
}

// What the user sees when the worker breaks in the middle of a transcription.
[[noreturn]] void throw_broken(const WorkerBroke &broken) {
    switch (broken.kind) {
        case WorkerBroke::Kind::timed_out:
            throw std::runtime_error("faster-whisper timed out");
        case WorkerBroke::Kind::stopped:
            throw std::runtime_error("faster-whisper was stopped");
        case WorkerBroke::Kind::invalid:
            throw EngineUnavailable(
                QCoreApplication::translate("FasterWhisperEngine",
                                            "faster-whisper returned invalid output"),
                broken.said);
        case WorkerBroke::Kind::flooded:
            throw EngineUnavailable(flood_message(QStringLiteral("faster-whisper")),
                                    flood_hint(broken.said));
        case WorkerBroke::Kind::ended:
            break;
    }
    throw EngineUnavailable(
        QCoreApplication::translate("FasterWhisperEngine", "faster-whisper stopped unexpectedly"),
        broken.said.isEmpty() ? QCoreApplication::translate(
                                    "FasterWhisperEngine", "Try again; the model is loaded afresh.")
                              : broken.said);
}

QByteArray raw_samples(std::span<const float> audio) {
    return QByteArray(reinterpret_cast<const char *>(audio.data()),
                      static_cast<qsizetype>(audio.size_bytes()));
}

}  // namespace

DeviceChoice choose_device(const QString &device_setting,
                           const std::function<CudaRuntimeStatus()> &probe) {
    std::optional<CudaRuntimeStatus> status;
    QString device = device_setting;
    if (device == AUTO) {
        status = probe();
        device = status->cuda_ready() ? CUDA : CPU;
    }
    if (device != CUDA) {
        return {device, AUTO};
    }
    if (!status) {
        status = probe();
    }
    for (const QString &preferred : {QStringLiteral("int8_float16"), QStringLiteral("float16")}) {
        if (status->supported_compute_types.contains(preferred)) {
            return {CUDA, preferred};
        }
    }
    return {CUDA, AUTO};
}

FasterWhisperEngine::FasterWhisperEngine(QString model_dir, int threads, QString device,
                                         std::optional<FasterWhisperRuntime> runtime,
                                         std::function<CudaRuntimeStatus()> probe,
                                         FasterWhisperLimits limits)
    : model_dir_(std::move(model_dir)),
      threads_(threads),
      device_(std::move(device)),
      given_runtime_(std::move(runtime)),
      probe_(probe ? std::move(probe) : [] { return probe_cuda_runtime(); }),
      limits_(limits) {}

FasterWhisperEngine::~FasterWhisperEngine() = default;

std::unique_ptr<KeptWorker> FasterWhisperEngine::start_worker(const DeviceChoice &choice,
                                                              int threads) {
    auto worker = std::make_unique<KeptWorker>(
        runtime_.interpreter,
        isolated_python(FASTER_WHISPER_WORKER_PROGRAM,
                        {model_dir_, choice.device, choice.compute_type, QString::number(threads)}),
        limits_.line);
    const QJsonObject first = worker->next(limits_.load, *stop_);
    if (event_of(first) != QLatin1String("ready")) {
        throw load_failure(message_of(first));
    }
    return worker;
}

void FasterWhisperEngine::load() {
    if (worker_) {
        return;
    }
    if (!QFileInfo::exists(model_dir_ + QStringLiteral("/model.bin"))) {
        throw EngineUnavailable(
            QCoreApplication::translate("FasterWhisperEngine", "CT2 model directory incomplete: %1")
                .arg(model_dir_),
            QCoreApplication::translate("FasterWhisperEngine",
                                        "Download the model from the Models page first."));
    }
    runtime_ = given_runtime_ ? *given_runtime_ : installed_faster_whisper_runtime();
    if (!QFileInfo::exists(runtime_.interpreter) || !runtime_.faster_whisper_installed) {
        throw EngineUnavailable(
            QCoreApplication::translate(
                "FasterWhisperEngine",
                "faster-whisper is not installed: no faster-whisper runtime in %1")
                .arg(QFileInfo(runtime_.interpreter).path()),
            QCoreApplication::translate("FasterWhisperEngine",
                                        "Set up Dikto's optional faster-whisper runtime: run %1 in "
                                        "a terminal (the Models page shows it too).")
                .arg(faster_whisper_setup_command()));
    }
    stop_->clear();
    const DeviceChoice choice = choose_device(device_, probe_);
    const int threads = choice.device == CPU && threads_ > 0 ? threads_ : 0;
    const auto attempt = [&](const DeviceChoice &on, int thread_count) {
        try {
            worker_ = start_worker(on, thread_count);
            loaded_on_ = on;
        } catch (const WorkerBroke &broken) {
            if (broken.kind == WorkerBroke::Kind::stopped ||
                broken.kind == WorkerBroke::Kind::flooded) {
                throw_broken(broken);
            }
            throw load_failure(
                broken.said.isEmpty()
                    ? QCoreApplication::translate("FasterWhisperEngine", "the worker ended")
                    : broken.said);
        } catch (const EngineUnavailable &) {
            throw;
        } catch (const std::exception &error) {
            throw load_failure(QString::fromUtf8(error.what()));
        }
    };
    if (choice.device == CPU) {
        attempt(choice, threads);
        return;
    }
    try {
        attempt(choice, threads);
    } catch (const EngineUnavailable &) {
        // A GPU the model cannot use (a CUDA library problem) still leaves the CPU.
        attempt({CPU, AUTO}, 0);
    }
}

void FasterWhisperEngine::unload() {
    worker_.reset();
    loaded_on_ = {};
}

TranscribeResult FasterWhisperEngine::transcribe(std::span<const float> audio,
                                                 const std::optional<QString> &language,
                                                 const SegmentCallback &on_segment) {
    if (!worker_) {
        throw EngineNotLoaded();
    }
    const std::optional<QString> requested =
        language && !language->isEmpty() && *language != AUTO ? language : std::nullopt;
    const PrivateAudioFile samples(raw_samples(audio), QStringLiteral("dikto-fw-"),
                                   QStringLiteral(".f32"));
    TranscribeResult result;
    try {
        if (!worker_->send({{QStringLiteral("audio"), samples.path()},
                            {QStringLiteral("language"),
                             requested ? QJsonValue(*requested) : QJsonValue()}})) {
            throw WorkerBroke(WorkerBroke::Kind::ended, {});
        }
        for (;;) {
            const QJsonObject line = worker_->next(limits_.silence, *stop_);
            const QString event = event_of(line);
            if (event == QLatin1String("segment")) {
                const Segment segment{line.value(QStringLiteral("text")).toString().trimmed(),
                                      milliseconds(line.value(QStringLiteral("start"))),
                                      milliseconds(line.value(QStringLiteral("end")))};
                result.segments.push_back(segment);
                if (on_segment) {
                    on_segment(segment);
                }
            } else if (event == QLatin1String("done")) {
                const QJsonValue detected = line.value(QStringLiteral("language"));
                result.language = requested ? requested
                                  : detected.isString()
                                      ? std::optional<QString>(detected.toString())
                                      : std::nullopt;
                return result;
            } else if (event == QLatin1String("error")) {
                // The worker stays loaded: the failure was this audio's.
                throw EngineUnavailable(
                    QCoreApplication::translate("FasterWhisperEngine", "faster-whisper failed: %1")
                        .arg(message_of(line)),
                    QCoreApplication::translate("FasterWhisperEngine",
                                                "Try again, or choose another model."));
            }
        }
    } catch (const WorkerBroke &broken) {
        unload();
        throw_broken(broken);
    }
}

}  // namespace dikto::engines
