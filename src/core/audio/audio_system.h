#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/audio/audio_device.h"

namespace dikto::audio {

// A failure of the audio library, carrying the library's own text.
class AudioSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An open input stream. Closing (or destroying) it waits for a running callback to return.
class InputStream {
public:
    virtual ~InputStream() = default;
    // Throws AudioSystemError.
    virtual void start() = 0;
    // Stops and closes; errors are ignored because the caller wants the audio either way.
    virtual void close() = 0;
};

// Mono float32 frames as the device delivers them, on the library's audio thread.
using BlockCallback = std::function<void(std::span<const float> block)>;
// The stream ended by itself (device gone, audio server gone), on the library's thread.
using StreamEndedCallback = std::function<void()>;

// The boundary to the platform's audio library. Every call comes from the GUI thread; only the
// stream callbacks run elsewhere.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;

    // Loads and initialises the library; throws AudioSystemError with the reason when it cannot.
    virtual void ensure_loaded() = 0;
    // The library's description of itself; ensure_loaded first.
    virtual QString version_text() = 0;
    // Every input device in the library's order; throws AudioSystemError.
    virtual std::vector<AudioDevice> input_devices() = 0;
    // One mono float32 stream at the device's rate; throws AudioSystemError.
    virtual std::unique_ptr<InputStream> open_input(const AudioDevice &device,
                                                    BlockCallback on_block,
                                                    StreamEndedCallback on_ended) = 0;
    // Keeps the library initialised while the returned token lives, so that a device looked up
    // and then opened costs one initialisation (for PortAudio a scan of every device, the larger
    // part of the wait before a dictation listens) instead of two. Throws AudioSystemError.
    virtual std::shared_ptr<void> hold_initialised() { return nullptr; }
};

// The process's PortAudio, loaded on first use.
AudioSystem &default_audio_system();

}  // namespace dikto::audio
