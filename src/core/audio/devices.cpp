#include "core/audio/devices.h"

#include <QCoreApplication>

namespace dikto::audio {

AudioStatus probe_audio(AudioSystem &system) {
    try {
        system.ensure_loaded();
    } catch (const std::exception &error) {
        return {false, QString::fromUtf8(error.what())};
    }
    std::vector<AudioDevice> devices;
    try {
        devices = system.input_devices();
    } catch (const std::exception &error) {
        return {false, QCoreApplication::translate("AudioCapture", "device query failed: %1")
                           .arg(QString::fromUtf8(error.what()))};
    }
    if (devices.empty()) {
        return {false, QCoreApplication::translate("AudioCapture", "no input devices found")};
    }
    // PortAudio's own text already starts with its name ("PortAudio V19.6.0-devel, ...").
    const QString version = system.version_text();
    return {true, version.startsWith(QLatin1String("PortAudio"))
                      ? version
                      : QStringLiteral("PortAudio ") + version};
}

AudioStatus probe_audio() {
    return probe_audio(default_audio_system());
}

std::vector<AudioDevice> list_input_devices(AudioSystem &system) {
    try {
        return system.input_devices();
    } catch (const std::exception &) {
        return {};
    }
}

std::vector<AudioDevice> list_input_devices() {
    return list_input_devices(default_audio_system());
}

std::optional<AudioDevice> find_device(const std::vector<AudioDevice> &devices,
                                       const QString &name) {
    if (devices.empty()) {
        return std::nullopt;
    }
    if (name != QLatin1String("default")) {
        for (const AudioDevice &device : devices) {
            if (device.name == name) {
                return device;
            }
        }
    }
    for (const AudioDevice &device : devices) {
        if (device.is_default) {
            return device;
        }
    }
    return devices.front();
}

std::optional<AudioDevice> find_device(AudioSystem &system, const QString &name) {
    return find_device(list_input_devices(system), name);
}

std::optional<AudioDevice> find_device(const QString &name) {
    return find_device(default_audio_system(), name);
}

}  // namespace dikto::audio
