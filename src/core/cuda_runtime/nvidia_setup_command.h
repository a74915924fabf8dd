// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/catalog.h"

#include <QString>

namespace dikto {

// The shell commands, one per line, that create the separate Python runtime a Parakeet or Canary
// model runs in. Paths are quoted for a POSIX shell when they need it.
QString nvidia_setup_command(const models::CatalogModel &model);

// The helper installed beside the executables that creates the optional faster-whisper runtime.
inline const QString GPU_SETUP_TOOL = QStringLiteral("dikto-gpu-setup");

// The shell command that creates the optional faster-whisper runtime where the engine looks for
// it (see cuda_runtime_components.h): the helper by name when the search path finds this
// installation's, else by its full path, prefixed with sudo where the runtime's folder is not the
// user's to write.
QString faster_whisper_setup_command();

// The text as one word of a POSIX shell: unchanged when it holds only characters no shell treats
// specially, else single-quoted.
QString shell_quoted(const QString &text);

}  // namespace dikto
