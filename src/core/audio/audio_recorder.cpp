#include "core/audio/audio_recorder.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "core/audio/conversion.h"
#include "core/audio/devices.h"
#include "core/log/log.h"

namespace dikto::audio {

AudioRecorder::AudioRecorder(AudioSystem *system, QObject *parent)
    : QObject(parent), system_(system != nullptr ? *system : default_audio_system()) {}

AudioRecorder::~AudioRecorder() {
    if (stream_) {
        stream_->close();
    }
}

bool AudioRecorder::start(const QString &device_name) {
    if (recording_) {
        return true;
    }
    std::shared_ptr<void> initialised;
    try {
        initialised = system_.hold_initialised();
    } catch (const audio::AudioSystemError &) {
        // Looking the device up reports the same failure.
    }
    const std::optional<AudioDevice> device = find_device(system_, device_name);
    if (!device) {
        emit errorOccurred(QCoreApplication::translate("AudioRecorder", "No microphone found"));
        return false;
    }
    const int rate = device->default_samplerate;
    const unsigned generation = ++generation_;
    try {
        stream_ = system_.open_input(
            *device, [this, rate](std::span<const float> block) { feed(block, rate); },
            [this, generation] {
                QMetaObject::invokeMethod(
                    this, [this, generation] { on_stream_ended(generation); },
                    Qt::QueuedConnection);
            });
        stream_->start();
    } catch (const std::exception &error) {
        stream_.reset();
        emit errorOccurred(QString::fromUtf8(error.what()));
        return false;
    }
    {
        std::lock_guard lock(buffer_lock_);
        buffer_.clear();
    }
    recording_ = true;
    log::logger("dikto.audio")
        .info(QStringLiteral("capture_started device=\"%1\" rate=%2").arg(device->name).arg(rate));
    emit started();
    return true;
}

void AudioRecorder::feed(std::span<const float> block, int src_rate, int channels) {
    Samples converted = resample(to_mono(block, channels), src_rate, TARGET_RATE);
    const float level = rms_level(converted);
    {
        std::lock_guard lock(buffer_lock_);
        buffer_.push_back(converted);
    }
    emit levelChanged(level);
    emit frameCaptured(converted);
}

Samples AudioRecorder::blocks_since(std::size_t &first) {
    Samples joined;
    std::lock_guard lock(buffer_lock_);
    for (; first < buffer_.size(); ++first) {
        joined.insert(joined.end(), buffer_[first].begin(), buffer_[first].end());
    }
    return joined;
}

Samples AudioRecorder::take_utterance() {
    std::vector<Samples> blocks;
    {
        std::lock_guard lock(buffer_lock_);
        blocks.swap(buffer_);
    }
    std::size_t total = 0;
    for (const Samples &block : blocks) {
        total += block.size();
    }
    Samples utterance;
    utterance.reserve(total);
    for (const Samples &block : blocks) {
        utterance.insert(utterance.end(), block.begin(), block.end());
    }
    return utterance;
}

Samples AudioRecorder::stop() {
    if (stream_) {
        stream_->close();
        stream_.reset();
    }
    Samples utterance = take_utterance();
    const bool was_recording = recording_;
    recording_ = false;
    if (was_recording) {
        emit levelChanged(0.0F);
        emit stopped(utterance);
    }
    return utterance;
}

void AudioRecorder::on_stream_ended(unsigned generation) {
    if (!recording_ || generation != generation_) {
        return;
    }
    if (stream_) {
        stream_->close();
        stream_.reset();
    }
    log::logger("dikto.audio").warning(QStringLiteral("capture_ended_unexpectedly"));
    // Still recording while the error is announced, so that a receiver may take the audio with
    // stop() at once; otherwise the stop below hands it over.
    emit errorOccurred(
        QCoreApplication::translate("AudioRecorder",
                                    "The microphone stopped delivering audio. Check that it is "
                                    "connected and that the audio server is running, then try "
                                    "again."));
    stop();
}

}  // namespace dikto::audio
