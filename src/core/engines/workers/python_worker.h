// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace dikto::engines {

// The arguments that run a Python helper's source in isolated mode (-I): neither the folder Dikto
// was started from, nor PYTHONPATH, PYTHONSTARTUP or the user's own site packages can bring code
// into it. The interpreter's own packages, a virtual environment's included, stay visible.
QStringList isolated_python(const char *program, const QStringList &arguments = {});

}  // namespace dikto::engines
