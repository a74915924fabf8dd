// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace dikto::testing {

// A memory field of a process's /proc status ("VmRSS" resident now, "VmHWM" its peak) in MiB;
// this process's without a pid; 0 when it cannot be read.
double status_memory_mib(const char *field, qint64 pid = 0);

}  // namespace dikto::testing
