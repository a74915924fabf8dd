// SPDX-License-Identifier: MIT
#pragma once

#include "core/gpu/gpu_status.h"

#include <chrono>

namespace dikto {

// The longest each GPU query command may run.
inline constexpr std::chrono::milliseconds GPU_QUERY_TIMEOUT{5'000};

// Asks nvidia-smi, then vulkaninfo, what the machine offers. Never throws: a command that is
// missing, fails or runs out of time counts as no answer.
GpuStatus probe_gpu(std::chrono::milliseconds time_limit = GPU_QUERY_TIMEOUT);

// probe_gpu's answer, computed on the first call and then kept for the life of the process.
// Concurrent first calls may each probe; they all get an equal result.
GpuStatus detect_gpu();

// A detail or hint of a GPU status (fixed English texts) in the interface language.
QString translated_gpu_text(const QString &english);

}  // namespace dikto
