// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace dikto {

// A snapshot of whether the faster-whisper engine can use CUDA on this machine, and what the user
// can do about it.
struct CudaRuntimeStatus {
    QString system;        // "Linux", "Darwin", "Windows", ...
    QString architecture;  // "x86_64", ...
    bool nvidia_smi_found = false;
    QStringList gpu_names;
    std::optional<QString> driver_version;
    bool faster_whisper_installed = false;
    bool ctranslate2_installed = false;
    std::optional<int> cuda_device_count;  // absent when not asked or the question failed
    QStringList supported_compute_types;   // sorted ascending
    QString state;  // "unsupported-platform", "driver-unavailable", "cuda-extra-missing",
                    // "cuda-unavailable" or "ready"
    QString action;
    QString detail;

    bool cuda_ready() const { return state == QLatin1String("ready"); }
    bool operator==(const CudaRuntimeStatus &) const = default;
};

// One line of JSON, keys sorted, non-ASCII characters escaped, no line break at the end.
std::string to_json_line(const CudaRuntimeStatus &status);

}  // namespace dikto
