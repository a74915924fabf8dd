#include "core/audio/portaudio_system.h"

#include <portaudio.h>

#include <QCoreApplication>

#include <atomic>

#include "core/audio/host_library_noise.h"
#include "core/log/log.h"
#include "core/platform/runtime_library.h"

namespace dikto::audio {

// The part of PortAudio's C API that dikto uses, resolved from the loaded library.
struct PortAudioApi {
    std::unique_ptr<platform::RuntimeLibrary> library;
    decltype(&Pa_Initialize) initialize = nullptr;
    decltype(&Pa_Terminate) terminate = nullptr;
    decltype(&Pa_GetErrorText) error_text = nullptr;
    decltype(&Pa_GetLastHostErrorInfo) last_host_error = nullptr;
    decltype(&Pa_GetVersionInfo) version_info = nullptr;
    decltype(&Pa_GetDeviceCount) device_count = nullptr;
    decltype(&Pa_GetDefaultInputDevice) default_input_device = nullptr;
    decltype(&Pa_GetDeviceInfo) device_info = nullptr;
    decltype(&Pa_OpenStream) open_stream = nullptr;
    decltype(&Pa_SetStreamFinishedCallback) set_finished_callback = nullptr;
    decltype(&Pa_StartStream) start_stream = nullptr;
    decltype(&Pa_StopStream) stop_stream = nullptr;
    decltype(&Pa_CloseStream) close_stream = nullptr;

    QString describe(PaError error) const {
        QString text = QString::fromUtf8(error_text(error));
        if (error == paUnanticipatedHostError) {
            const PaHostErrorInfo *host = last_host_error();
            if (host != nullptr && host->errorText != nullptr && host->errorText[0] != '\0') {
                text += QStringLiteral(": ") + QString::fromUtf8(host->errorText);
            }
        }
        return text;
    }

    void check(PaError error) const {
        if (error < 0) {
            throw AudioSystemError(describe(error).toStdString());
        }
    }
};

namespace {

std::shared_ptr<const PortAudioApi> load_api(const std::vector<std::string> &names) {
    auto api = std::make_shared<PortAudioApi>();
    try {
        api->library = platform::RuntimeLibrary::open(names);
        const platform::RuntimeLibrary &lib = *api->library;
        lib.resolve("Pa_Initialize", api->initialize);
        lib.resolve("Pa_Terminate", api->terminate);
        lib.resolve("Pa_GetErrorText", api->error_text);
        lib.resolve("Pa_GetLastHostErrorInfo", api->last_host_error);
        lib.resolve("Pa_GetVersionInfo", api->version_info);
        lib.resolve("Pa_GetDeviceCount", api->device_count);
        lib.resolve("Pa_GetDefaultInputDevice", api->default_input_device);
        lib.resolve("Pa_GetDeviceInfo", api->device_info);
        lib.resolve("Pa_OpenStream", api->open_stream);
        lib.resolve("Pa_SetStreamFinishedCallback", api->set_finished_callback);
        lib.resolve("Pa_StartStream", api->start_stream);
        lib.resolve("Pa_StopStream", api->stop_stream);
        lib.resolve("Pa_CloseStream", api->close_stream);
        silence_host_library_diagnostics();
    } catch (const std::exception &error) {
        throw AudioSystemError(
            QCoreApplication::translate("AudioCapture", "the audio library is unavailable (%1)")
                .arg(QString::fromStdString(error.what()))
                .toStdString());
    }
    return api;
}

// One Pa_Initialize/Pa_Terminate pair.
class Session {
public:
    explicit Session(std::shared_ptr<const PortAudioApi> api) : api_(std::move(api)) {
        api_->check(api_->initialize());
    }
    ~Session() { api_->terminate(); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

private:
    std::shared_ptr<const PortAudioApi> api_;
};

class PortAudioInputStream : public InputStream {
public:
    PortAudioInputStream(std::shared_ptr<const PortAudioApi> api, const AudioDevice &device,
                         BlockCallback on_block, StreamEndedCallback on_ended)
        : api_(api), session_(api), on_block_(std::move(on_block)), on_ended_(std::move(on_ended)) {
        const PaDeviceInfo *info = api_->device_info(device.id);
        PaStreamParameters parameters{};
        parameters.device = device.id;
        parameters.channelCount = 1;
        parameters.sampleFormat = paFloat32;
        parameters.suggestedLatency = info != nullptr ? info->defaultHighInputLatency : 0.1;
        api_->check(api_->open_stream(&stream_, &parameters, nullptr, device.default_samplerate,
                                      paFramesPerBufferUnspecified, paNoFlag, &on_audio, this));
        api_->set_finished_callback(stream_, &on_finished);
    }

    ~PortAudioInputStream() override { close(); }

    void start() override { api_->check(api_->start_stream(stream_)); }

    void close() override {
        if (stream_ == nullptr) {
            return;
        }
        closing_ = true;
        api_->stop_stream(stream_);
        api_->close_stream(stream_);
        stream_ = nullptr;
        // Blocks the device had to drop because the callback came too late: the recording misses
        // audio there.
        log::logger("dikto.audio")
            .info(QStringLiteral("capture_closed overflow_blocks=%1").arg(overflow_blocks_.load()));
    }

private:
    static int on_audio(const void *input, void *, unsigned long frames,
                        const PaStreamCallbackTimeInfo *, PaStreamCallbackFlags flags,
                        void *user) {
        auto *self = static_cast<PortAudioInputStream *>(user);
        if ((flags & paInputOverflow) != 0) {
            ++self->overflow_blocks_;
        }
        if (input != nullptr) {
            self->on_block_({static_cast<const float *>(input), frames});
        }
        return paContinue;
    }

    static void on_finished(void *user) {
        auto *self = static_cast<PortAudioInputStream *>(user);
        if (!self->closing_ && self->on_ended_) {
            self->on_ended_();
        }
    }

    std::shared_ptr<const PortAudioApi> api_;
    Session session_;
    BlockCallback on_block_;
    StreamEndedCallback on_ended_;
    PaStream *stream_ = nullptr;
    // Set before our own stop, so that the finished callback it triggers is not taken for a
    // stream that died.
    std::atomic<bool> closing_ = false;
    std::atomic<int> overflow_blocks_ = 0;
};

}  // namespace

PortAudioSystem::PortAudioSystem(std::vector<std::string> library_names)
    : library_names_(std::move(library_names)) {}

PortAudioSystem::~PortAudioSystem() = default;

const PortAudioApi &PortAudioSystem::api() {
    if (!api_) {
        api_ = load_api(library_names_);
    }
    return *api_;
}

void PortAudioSystem::ensure_loaded() {
    api();
    if (!initialised_once_) {
        try {
            Session session(api_);
        } catch (const AudioSystemError &error) {
            throw AudioSystemError(
                QCoreApplication::translate("AudioCapture", "the audio library is unavailable (%1)")
                    .arg(QString::fromUtf8(error.what()))
                    .toStdString());
        }
        initialised_once_ = true;
    }
}

QString PortAudioSystem::version_text() {
    const PaVersionInfo *info = api().version_info();
    return info != nullptr && info->versionText != nullptr ? QString::fromUtf8(info->versionText)
                                                           : QString();
}

std::shared_ptr<void> PortAudioSystem::hold_initialised() {
    api();
    return std::make_shared<Session>(api_);
}

std::vector<AudioDevice> PortAudioSystem::input_devices() {
    const PortAudioApi &pa = api();
    Session session(api_);
    const PaDeviceIndex count = pa.device_count();
    pa.check(count);
    const PaDeviceIndex default_input = pa.default_input_device();
    std::vector<AudioDevice> devices;
    for (PaDeviceIndex index = 0; index < count; ++index) {
        const PaDeviceInfo *info = pa.device_info(index);
        if (info == nullptr || info->maxInputChannels <= 0) {
            continue;
        }
        devices.push_back({index, QString::fromUtf8(info->name),
                           static_cast<int>(info->defaultSampleRate), index == default_input});
    }
    return devices;
}

std::unique_ptr<InputStream> PortAudioSystem::open_input(const AudioDevice &device,
                                                         BlockCallback on_block,
                                                         StreamEndedCallback on_ended) {
    api();
    return std::make_unique<PortAudioInputStream>(api_, device, std::move(on_block),
                                                  std::move(on_ended));
}

AudioSystem &default_audio_system() {
    static PortAudioSystem system;
    return system;
}

}  // namespace dikto::audio
