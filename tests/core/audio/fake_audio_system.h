#pragma once

#include <optional>
#include <string>

#include "core/audio/audio_system.h"

namespace dikto::testing {

// An audio system whose devices and failures the test sets, and whose stream the test drives by
// calling the callbacks it captured.
class FakeAudioSystem : public audio::AudioSystem {
public:
    std::optional<std::string> load_error;
    std::optional<std::string> query_error;
    std::optional<std::string> open_error;
    std::vector<audio::AudioDevice> devices;

    int streams_opened = 0;
    int streams_closed = 0;
    std::optional<audio::AudioDevice> opened_device;
    audio::BlockCallback deliver_block;
    audio::StreamEndedCallback end_stream;

    void ensure_loaded() override {
        if (load_error) {
            throw audio::AudioSystemError(*load_error);
        }
    }
    QString version_text() override { return QStringLiteral("PortAudio V19.6.0-test"); }
    std::vector<audio::AudioDevice> input_devices() override {
        ensure_loaded();
        if (query_error) {
            throw audio::AudioSystemError(*query_error);
        }
        return devices;
    }
    std::unique_ptr<audio::InputStream> open_input(const audio::AudioDevice &device,
                                                   audio::BlockCallback on_block,
                                                   audio::StreamEndedCallback on_ended) override {
        if (open_error) {
            throw audio::AudioSystemError(*open_error);
        }
        ++streams_opened;
        opened_device = device;
        deliver_block = std::move(on_block);
        end_stream = std::move(on_ended);
        return std::make_unique<Stream>(*this);
    }

private:
    class Stream : public audio::InputStream {
    public:
        explicit Stream(FakeAudioSystem &system) : system_(system) {}
        ~Stream() override { close(); }
        void start() override {}
        void close() override {
            if (!closed_) {
                closed_ = true;
                ++system_.streams_closed;
            }
        }

    private:
        FakeAudioSystem &system_;
        bool closed_ = false;
    };
};

}  // namespace dikto::testing
