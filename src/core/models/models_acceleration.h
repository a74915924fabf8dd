// SPDX-License-Identifier: MIT
#pragma once

#include "core/cuda_runtime/cuda_runtime_status.h"
#include "core/gpu/gpu_status.h"
#include "core/models/catalog.h"

#include <QString>

// The texts of the models page that explain GPU acceleration and missing optional runtimes, as
// pure functions of the probes' answers.
namespace dikto::models {

QString gpu_summary(const CudaRuntimeStatus &cuda, const GpuStatus &gpu);
// "cuda" when the CUDA runtime is ready, else "vulkan" when the GPU detection found Vulkan, else
// "none".
QString gpu_kind(const CudaRuntimeStatus &cuda, const GpuStatus &gpu);
// The next step for the user towards NVIDIA acceleration.
QString nvidia_action(const CudaRuntimeStatus &cuda, bool python_available);
// Why the model cannot be downloaded or used yet; empty when nothing is missing.
QString dependency_hint(const CatalogModel &model, bool installed, bool sherpa_onnx_available);

}  // namespace dikto::models
