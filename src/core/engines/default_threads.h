#pragma once

namespace dikto::engines {

// Decoding threads for a machine with that many logical processors (0: unknown, taken as 4):
// one fewer than the processors, so that audio capture and the window stay responsive, and at
// least one.
int threads_for_processor_count(unsigned processor_count);

// threads_for_processor_count for this machine.
int default_threads();

}  // namespace dikto::engines
