// SPDX-License-Identifier: MIT
#include "core/engines/workers/python_worker.h"

namespace dikto::engines {

QStringList isolated_python(const char *program, const QStringList &arguments) {
    return QStringList{QStringLiteral("-I"), QStringLiteral("-c"), QString::fromUtf8(program)} +
           arguments;
}

}  // namespace dikto::engines
