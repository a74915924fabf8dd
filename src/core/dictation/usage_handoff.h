// SPDX-License-Identifier: MIT
#pragma once

#include "core/dictation/transcription_worker.h"

#include <memory>

namespace dikto::usage {
class UsageTracker;
}

namespace dikto::dictation {

// What a worker records after a successful transcription: the usage a cloud engine measured for
// its request, else a local event with the catalogue model's id ("unknown" without one) and the
// audio length. A failure to record only loses that event.
UsageRecorder usage_recorder(std::shared_ptr<usage::UsageTracker> tracker);

}  // namespace dikto::dictation
