// SPDX-License-Identifier: MIT
#include "core/models/models_acceleration.h"

#include "core/cuda_runtime/nvidia_setup_command.h"
#include "core/engines/nemotron/sherpa_onnx_runtime.h"
#include "core/gpu/detect_gpu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace dikto::models {
namespace {

const QString LINUX = QStringLiteral("Linux");

}  // namespace

QString gpu_summary(const CudaRuntimeStatus &cuda, const GpuStatus &gpu) {
    if (cuda.cuda_ready()) {
        const QString name =
            cuda.gpu_names.isEmpty() ? QStringLiteral("NVIDIA GPU") : cuda.gpu_names.front();
        return QCoreApplication::translate("ModelsController",
                                           "NVIDIA acceleration ready: %1 via CTranslate2 (%2).")
            .arg(name, cuda.supported_compute_types.join(QStringLiteral(", ")));
    }
    if (cuda.system == LINUX && !cuda.gpu_names.isEmpty()) {
        return QCoreApplication::translate(
                   "ModelsController",
                   "NVIDIA GPU detected: %1. The optional Dikto CUDA runtime is not ready yet.")
            .arg(cuda.gpu_names.front());
    }
    if (gpu.kind == QLatin1String("cuda")) {
        return QCoreApplication::translate("ModelsController", "NVIDIA GPU detected: %1")
            .arg(gpu.detail);
    }
    if (gpu.kind == QLatin1String("vulkan")) {
        return QCoreApplication::translate("ModelsController", "Vulkan GPU detected — %1")
            .arg(translated_gpu_text(gpu.fix_hint));
    }
    const QString detail = translated_gpu_text(gpu.detail);
    return gpu.fix_hint.isEmpty()
               ? detail
               : detail + QStringLiteral(" — ") + translated_gpu_text(gpu.fix_hint);
}

QString gpu_kind(const CudaRuntimeStatus &cuda, const GpuStatus &gpu) {
    if (cuda.cuda_ready()) {
        return QStringLiteral("cuda");
    }
    if (gpu.kind == QLatin1String("vulkan")) {
        return QStringLiteral("vulkan");
    }
    return QStringLiteral("none");
}

QString nvidia_action(const CudaRuntimeStatus &cuda, bool python_available) {
    if (cuda.cuda_ready()) {
        return QCoreApplication::translate(
            "ModelsController",
            "Choose a faster-whisper CT2 model below and leave the transcription device on "
            "Auto.");
    }
    if (cuda.system != LINUX) {
        return QCoreApplication::translate(
            "ModelsController",
            "The guided NVIDIA accelerator is available in the Linux Debian package.");
    }
    if (cuda.gpu_names.isEmpty()) {
        return QCoreApplication::translate(
            "ModelsController",
            "Install the NVIDIA driver through your Linux distribution first. Dikto never "
            "changes GPU drivers.");
    }
    if (python_available) {
        return QCoreApplication::translate(
            "ModelsController",
            "Copy the set-up command and run it in a terminal. It installs faster-whisper and its "
            "CUDA libraries, each checked against its pinned digest, only inside Dikto.");
    }
    return QCoreApplication::translate(
        "ModelsController",
        "Install python3 (the python3-venv package on Debian and Ubuntu) to set up the "
        "faster-whisper runtime.");
}

QString dependency_hint(const CatalogModel &model, bool installed, bool sherpa_onnx_available) {
    if (!model.downloadable && !installed) {
        return QCoreApplication::translate(
                   "ModelsController",
                   "This model uses an optional local NVIDIA runtime. Install it under your user "
                   "account with:\n\n%1")
            .arg(nvidia_setup_command(model));
    }
    if (model.engine == QLatin1String("nemotron") && !sherpa_onnx_available) {
        const QString folder =
            QFileInfo(QString::fromStdString(engines::sherpa_onnx_library_candidates().back()))
                .absolutePath();
        return QCoreApplication::translate(
                   "ModelsController",
                   "Nemotron needs the sherpa-onnx runtime (libsherpa-onnx-c-api.so), which the "
                   "Dikto package and a build from source include, but it is missing from %1. "
                   "Reinstall Dikto (sudo apt install --reinstall dikto), or build it from source "
                   "again without -DDIKTO_WITH_NEMOTRON=OFF.")
            .arg(QDir::cleanPath(folder));
    }
    return {};
}

}  // namespace dikto::models
