// SPDX-License-Identifier: MIT
#pragma once

#include "core/cuda_runtime/cuda_runtime_components.h"
#include "core/cuda_runtime/cuda_runtime_status.h"
#include "core/cuda_runtime/nvidia_smi_query.h"
#include "core/gpu/detect_gpu.h"

#include <chrono>

namespace dikto {

// Everything the CUDA diagnosis looks at, gathered before it judges.
struct CudaRuntimeFacts {
    QString system;
    QString architecture;
    NvidiaSmiReport nvidia_smi;
    bool faster_whisper_installed = false;
    bool ctranslate2_installed = false;
    Ctranslate2CudaReport ctranslate2;  // empty when CTranslate2 was not asked
};

// The status those facts lead to: the first state whose condition holds, its advice, and the
// details of the steps that found a problem.
CudaRuntimeStatus judge_cuda_runtime(const CudaRuntimeFacts &facts);

// Starting Python and importing CTranslate2 with its CUDA libraries takes seconds on a cold disk.
inline constexpr std::chrono::milliseconds CTRANSLATE2_QUERY_TIMEOUT{20'000};

// Gathers the facts about that runtime afresh and judges them. Blocks for up to the time limits
// of nvidia-smi and of the CTranslate2 question; never throws.
CudaRuntimeStatus probe_cuda_runtime(
    std::chrono::milliseconds time_limit = GPU_QUERY_TIMEOUT,
    const FasterWhisperRuntime &runtime = installed_faster_whisper_runtime());

}  // namespace dikto
