// SPDX-License-Identifier: MIT
#pragma once

namespace dikto {

// Names the calling thread for debuggers and process listings where the platform allows it.
void name_this_thread(const char *name);

}  // namespace dikto
