#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_system.h"

namespace dikto::audio {

struct PortAudioApi;

// PortAudio opened with the dynamic loader. Every operation runs in its own
// Pa_Initialize/Pa_Terminate pair (PortAudio counts them), so a device list asked for later sees
// devices and audio servers that appeared since; an open stream keeps its own pair until closed.
class PortAudioSystem : public AudioSystem {
public:
    explicit PortAudioSystem(std::vector<std::string> library_names = {"libportaudio.so.2"});
    ~PortAudioSystem() override;

    void ensure_loaded() override;
    QString version_text() override;
    std::vector<AudioDevice> input_devices() override;
    std::unique_ptr<InputStream> open_input(const AudioDevice &device, BlockCallback on_block,
                                            StreamEndedCallback on_ended) override;
    std::shared_ptr<void> hold_initialised() override;

private:
    const PortAudioApi &api();

    std::vector<std::string> library_names_;
    std::shared_ptr<const PortAudioApi> api_;
    bool initialised_once_ = false;
};

}  // namespace dikto::audio
