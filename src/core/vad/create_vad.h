#pragma once

#include <memory>

#include "core/vad/vad_backend.h"

namespace dikto::vad {

// The best detector available: Silero when preferred and its model and runtime load, else the
// amplitude threshold. Never fails.
std::unique_ptr<VadBackend> create_vad(bool prefer_silero = true);

}  // namespace dikto::vad
