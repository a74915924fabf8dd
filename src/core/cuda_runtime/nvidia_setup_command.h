// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/catalog.h"

#include <QString>

namespace dikto {

// The shell commands, one per line, that create the separate Python runtime a Parakeet or Canary
// model runs in. Paths are quoted for a POSIX shell when they need it.
QString nvidia_setup_command(const models::CatalogModel &model);

// The text as one word of a POSIX shell: unchanged when it holds only characters no shell treats
// specially, else single-quoted.
QString shell_quoted(const QString &text);

}  // namespace dikto
