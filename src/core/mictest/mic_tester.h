#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

namespace dikto::audio {
class AudioRecorder;
class AudioSystem;
}  // namespace dikto::audio

namespace dikto {

// Backs the window's microphone dialog: the input devices, a live level and a status line that
// says why capture is unavailable. It has its own recorder, independent of dictation, and touches
// the audio library only when first used, so the window opens and explains itself even without
// one.
class MicTester : public QObject {
    Q_OBJECT
    Q_PROPERTY(float level READ level NOTIFY levelChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool available READ available NOTIFY statusChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QVariantList devices READ devices NOTIFY devicesChanged)

public:
    // Without a system, the process's PortAudio.
    explicit MicTester(audio::AudioSystem *system = nullptr, QObject *parent = nullptr);

    float level() const { return level_; }
    bool active() const { return active_; }
    bool available() const { return available_; }
    QString status() const { return status_; }
    // One map per input device: name (text) and isDefault (bool), in the library's order.
    QVariantList devices() const { return devices_; }

public slots:
    void refresh();
    void start(const QString &device_name = QStringLiteral("default"));
    void stop();

signals:
    void levelChanged(float level);
    void activeChanged(bool active);
    void statusChanged();
    void devicesChanged();

private:
    void on_error(const QString &message);
    void set_level(float level);
    void set_devices(QVariantList devices);
    void set_active(bool active);
    void set_status(bool available, const QString &detail);

    audio::AudioSystem &system_;
    audio::AudioRecorder *recorder_ = nullptr;
    float level_ = 0.0F;
    bool active_ = false;
    QVariantList devices_;
    bool available_ = false;
    QString status_;
};

}  // namespace dikto
