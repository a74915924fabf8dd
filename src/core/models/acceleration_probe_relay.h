// SPDX-License-Identifier: MIT
#pragma once

#include "core/cuda_runtime/cuda_runtime_status.h"
#include "core/gpu/gpu_status.h"

#include <QObject>

#include <memory>

namespace dikto::models {

// Carries the CUDA and graphics card probes' results from their worker thread back to the GUI
// thread. The worker owns it
// through a shared pointer, so it may report after the models page is gone: a queued connection to
// a destroyed receiver is dropped.
class AccelerationProbeRelay : public QObject {
    Q_OBJECT

public:
    // Created on the GUI thread and deleted there (deleteLater) when the worker lets go.
    static std::shared_ptr<AccelerationProbeRelay> create() {
        return std::shared_ptr<AccelerationProbeRelay>(
            new AccelerationProbeRelay,
            [](AccelerationProbeRelay *relay) { relay->deleteLater(); });
    }

signals:
    void probed(const dikto::CudaRuntimeStatus &cuda, const dikto::GpuStatus &gpu);

private:
    AccelerationProbeRelay() = default;
};

}  // namespace dikto::models
