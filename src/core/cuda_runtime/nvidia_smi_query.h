// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace dikto {

// What nvidia-smi says about the GPUs and their driver.
struct NvidiaSmiReport {
    bool found = false;  // on the search path
    QStringList gpu_names;
    std::optional<QString> driver_version;  // the first one reported
    QString detail;                         // why there is no answer; empty when there is one

    bool operator==(const NvidiaSmiReport &) const = default;
};

// Reads the "name, driver_version" lines of nvidia-smi's CSV output.
NvidiaSmiReport parse_nvidia_smi_listing(const QString &output);

// Runs nvidia-smi's name and driver query, killing it at the time limit.
NvidiaSmiReport query_nvidia_smi(std::chrono::milliseconds time_limit);

}  // namespace dikto
