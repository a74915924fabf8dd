// SPDX-License-Identifier: MIT
#include "core/onboarding/gpu_kind.h"

namespace dikto::onboarding {

QString detected_gpu_kind() {
    // Until the GPU detection is part of the core, every machine counts as having no GPU, which
    // only keeps a Swedish interface on the GGML models.
    return QStringLiteral("none");
}

}  // namespace dikto::onboarding
