// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace dikto::testing {

// A Python virtual environment at `dir`, made from the system's python3 without pip, as the
// optional engines' runtimes are: bin/python and a site-packages folder. The helpers run Python
// isolated, so stand-in modules go into that folder, never onto PYTHONPATH. Returns the folder,
// or nothing when python3 or its venv module is missing.
QString make_python_runtime(const QString &dir);

}  // namespace dikto::testing
