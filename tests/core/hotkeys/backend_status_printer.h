// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>

#include "core/status/backend_status.h"

namespace dikto {

// Lets GoogleTest show a status that differs from the expected one.
inline void PrintTo(const BackendStatus &status, std::ostream *out) {
    *out << "{" << status.state.toStdString() << ", \"" << status.detail.toStdString() << "\", \""
         << status.fix_hint.toStdString() << "\"}";
}

}  // namespace dikto
