#include "core/mictest/mic_tester.h"

#include <QVariantMap>

#include "core/audio/audio_recorder.h"
#include "core/audio/devices.h"

namespace dikto {

MicTester::MicTester(audio::AudioSystem *system, QObject *parent)
    : QObject(parent), system_(system != nullptr ? *system : audio::default_audio_system()) {}

void MicTester::refresh() {
    try {
        system_.ensure_loaded();
    } catch (const std::exception &error) {
        devices_.clear();
        emit devicesChanged();
        set_status(false, QString::fromUtf8(error.what()));
        return;
    }
    const audio::AudioStatus probe = audio::probe_audio(system_);
    devices_.clear();
    for (const audio::AudioDevice &device : audio::list_input_devices(system_)) {
        devices_.append(QVariantMap{{QStringLiteral("name"), device.name},
                                    {QStringLiteral("isDefault"), device.is_default}});
    }
    emit devicesChanged();
    set_status(probe.available, probe.detail);
}

void MicTester::start(const QString &device_name) {
    if (active_) {
        return;
    }
    if (recorder_ == nullptr) {
        try {
            system_.ensure_loaded();
        } catch (const std::exception &error) {
            set_status(false, QString::fromUtf8(error.what()));
            return;
        }
        recorder_ = new audio::AudioRecorder(&system_, this);
        // Levels arrive queued from the audio thread; one that was under way when the test
        // stopped must not leave the meter standing.
        connect(recorder_, &audio::AudioRecorder::levelChanged, this, [this](float level) {
            if (active_) {
                set_level(level);
            }
        });
        connect(recorder_, &audio::AudioRecorder::errorOccurred, this, &MicTester::on_error);
    }
    if (recorder_->start(device_name)) {
        set_active(true);
    }
}

void MicTester::stop() {
    if (recorder_ != nullptr) {
        recorder_->stop();
    }
    set_active(false);
    set_level(0.0F);
}

void MicTester::on_error(const QString &message) {
    set_status(false, message);
    set_active(false);
    set_level(0.0F);
}

void MicTester::set_level(float level) {
    level_ = level;
    emit levelChanged(level);
}

void MicTester::set_active(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    emit activeChanged(active);
}

void MicTester::set_status(bool available, const QString &detail) {
    available_ = available;
    status_ = detail;
    emit statusChanged();
}

}  // namespace dikto
