#include "core/mictest/mic_tester.h"

#include <QVariantMap>

#include <utility>

#include "core/audio/audio_recorder.h"
#include "core/audio/devices.h"

namespace dikto {

MicTester::MicTester(audio::AudioSystem *system, QObject *parent)
    : QObject(parent), system_(system != nullptr ? *system : audio::default_audio_system()) {}

void MicTester::refresh() {
    try {
        system_.ensure_loaded();
    } catch (const std::exception &error) {
        set_devices({});
        set_status(false, QString::fromUtf8(error.what()));
        return;
    }
    const audio::AudioStatus probe = audio::probe_audio(system_);
    QVariantList devices;
    for (const audio::AudioDevice &device : audio::list_input_devices(system_)) {
        devices.append(QVariantMap{{QStringLiteral("name"), device.name},
                                   {QStringLiteral("isDefault"), device.is_default}});
    }
    set_devices(std::move(devices));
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
    if (level_ == level) {
        return;
    }
    level_ = level;
    emit levelChanged(level);
}

void MicTester::set_devices(QVariantList devices) {
    if (devices_ == devices) {
        return;
    }
    devices_ = std::move(devices);
    emit devicesChanged();
}

void MicTester::set_active(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    emit activeChanged(active);
}

void MicTester::set_status(bool available, const QString &detail) {
    if (available_ == available && status_ == detail) {
        return;
    }
    available_ = available;
    status_ = detail;
    emit statusChanged();
}

}  // namespace dikto
