#pragma once

#include <QString>

namespace dikto::audio {

// One input device as the audio library reports it.
struct AudioDevice {
    int id = -1;   // the library's device index
    QString name;  // what the audio_device setting stores
    int default_samplerate = 0;
    bool is_default = false;

    bool operator==(const AudioDevice &) const = default;
};

// Whether capture is possible at all, and a text for the user saying why or why not.
struct AudioStatus {
    bool available = false;
    QString detail;

    bool operator==(const AudioStatus &) const = default;
};

}  // namespace dikto::audio
