// SPDX-License-Identifier: MIT
#include "core/models/models_acceleration.h"

#include "core/cuda_runtime/nvidia_setup_command.h"

#include <QCoreApplication>

namespace dikto::models {
namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("ModelsController", text);
}

const QString LINUX = QStringLiteral("Linux");

}  // namespace

QString gpu_summary(const CudaRuntimeStatus &cuda, const GpuStatus &gpu) {
    if (cuda.cuda_ready()) {
        const QString name =
            cuda.gpu_names.isEmpty() ? QStringLiteral("NVIDIA GPU") : cuda.gpu_names.front();
        return tr("NVIDIA acceleration ready: %1 via CTranslate2 (%2).")
            .arg(name, cuda.supported_compute_types.join(QStringLiteral(", ")));
    }
    if (cuda.system == LINUX && !cuda.gpu_names.isEmpty()) {
        return tr("NVIDIA GPU detected: %1. The optional Dikto CUDA runtime is not ready yet.")
            .arg(cuda.gpu_names.front());
    }
    if (gpu.kind == QLatin1String("cuda")) {
        return tr("NVIDIA GPU detected: %1").arg(gpu.detail);
    }
    if (gpu.kind == QLatin1String("vulkan")) {
        return tr("Vulkan GPU detected — %1").arg(gpu.fix_hint);
    }
    return gpu.fix_hint.isEmpty() ? gpu.detail : gpu.detail + QStringLiteral(" — ") + gpu.fix_hint;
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

QString nvidia_action(const CudaRuntimeStatus &cuda, bool setup_helper_exists) {
    if (cuda.cuda_ready()) {
        return tr(
            "Choose a faster-whisper CT2 model below and leave the transcription device on "
            "Auto.");
    }
    if (cuda.system != LINUX) {
        return tr("The guided NVIDIA accelerator is available in the Linux Debian package.");
    }
    if (cuda.gpu_names.isEmpty()) {
        return tr(
            "Install the NVIDIA driver through your Linux distribution first. Dikto never "
            "changes GPU drivers.");
    }
    if (setup_helper_exists) {
        return tr(
            "Copy and run the fixed setup command in a terminal. It installs CUDA libraries "
            "only inside Dikto.");
    }
    return tr("Install the current Dikto Debian package to get the guided NVIDIA setup helper.");
}

QString dependency_hint(const CatalogModel &model, bool installed, bool sherpa_onnx_available) {
    if (!model.downloadable && !installed) {
        return tr("This model uses an optional local NVIDIA runtime. Install it under your user "
                  "account with:\n\n%1")
            .arg(nvidia_setup_command(model));
    }
    if (model.engine == QLatin1String("nemotron") && !sherpa_onnx_available) {
        return tr(
            "Nemotron requires the optional sherpa-onnx runtime. Install the Dikto package "
            "that includes Nemotron support, or, for an installation from source, the "
            "optional Nemotron component.");
    }
    return {};
}

}  // namespace dikto::models
