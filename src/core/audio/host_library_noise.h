#pragma once

namespace dikto::audio {

// PortAudio's ALSA and JACK back ends print a line for every device they fail to open while
// enumerating, dozens on each look at the devices, and their text reaches the user only as
// noise on standard error. Failures that matter come back through PortAudio's own error codes.
// Call once the audio library is loaded; does nothing where ALSA or JACK is not in the process.
void silence_host_library_diagnostics();

}  // namespace dikto::audio
