// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/catalog.h"

#include <QString>

namespace dikto {

// The shell commands, one per line, that create the separate Python runtime a Parakeet or Canary
// model runs in. Paths are quoted for a POSIX shell when they need it.
QString nvidia_setup_command(const models::CatalogModel &model);

// The shell commands, one per line, that create the optional faster-whisper runtime in the
// application's private library folder (see cuda_runtime_components.h), prefixed with sudo where
// that folder is not the user's to write. `dikto-cuda-probe` then tells whether CUDA is usable.
QString faster_whisper_setup_command();

// The text as one word of a POSIX shell: unchanged when it holds only characters no shell treats
// specially, else single-quoted.
QString shell_quoted(const QString &text);

}  // namespace dikto
