// SPDX-License-Identifier: MIT
#include "core/onboarding/gpu_kind.h"

#include "core/gpu/detect_gpu.h"

namespace dikto::onboarding {

QString detected_gpu_kind() {
    return detect_gpu().kind;
}

}  // namespace dikto::onboarding
