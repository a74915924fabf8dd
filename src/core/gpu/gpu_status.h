// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace dikto {

// What acceleration the machine offers speech recognition.
struct GpuStatus {
    QString kind;  // "cuda", "vulkan" or "none"
    QString detail;
    QString fix_hint;  // may be empty

    bool operator==(const GpuStatus &) const = default;
};

}  // namespace dikto
