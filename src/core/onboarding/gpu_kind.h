// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

namespace dikto::onboarding {

// Answers "cuda", "vulkan" or "none" for this machine.
using GpuKindProbe = std::function<QString()>;

// The machine's GPU kind from the GPU detection.
QString detected_gpu_kind();

}  // namespace dikto::onboarding
