#pragma once

#include <QByteArray>

namespace dikto::models {

// Memory assumed when it cannot be determined.
inline constexpr double FALLBACK_RAM_GB = 8.0;

// Total physical memory in GiB from the text of /proc/meminfo; FALLBACK_RAM_GB without a usable
// "MemTotal:" line.
double ram_gb_from_meminfo(const QByteArray &meminfo);

// Total physical memory of this machine in GiB; FALLBACK_RAM_GB when it cannot be read.
double system_ram_gb();

}  // namespace dikto::models
