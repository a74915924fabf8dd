// SPDX-License-Identifier: MIT
#pragma once

#include "core/status/backend_status.h"

namespace dikto {

// Offered by a backend that can ask macOS for the Input Monitoring permission.
class MacOSInputMonitoring {
public:
    virtual ~MacOSInputMonitoring() = default;
    // Shows the system's request when it has not been answered; the backend's new status.
    virtual BackendStatus request_input_monitoring_access() = 0;
};

}  // namespace dikto
