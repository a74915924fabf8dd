#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/audio/audio_device.h"
#include "core/audio/audio_system.h"

// Device enumeration and the capture probe. Each function has a form taking the audio system,
// for tests, and one using the process's PortAudio.
namespace dikto::audio {

// Whether capture is possible, with the reason as the detail.
AudioStatus probe_audio(AudioSystem &system);
AudioStatus probe_audio();

// Input devices in the library's order; empty on any failure.
std::vector<AudioDevice> list_input_devices(AudioSystem &system);
std::vector<AudioDevice> list_input_devices();

// The device of that exact name; "default", or a name that has disappeared, gives the library's
// default input (else the first input). Absent only when there is no input device at all.
std::optional<AudioDevice> find_device(const std::vector<AudioDevice> &devices,
                                       const QString &name);
std::optional<AudioDevice> find_device(AudioSystem &system, const QString &name);
std::optional<AudioDevice> find_device(const QString &name);

}  // namespace dikto::audio
