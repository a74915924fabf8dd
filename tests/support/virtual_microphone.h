#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace dikto::testing {

// A private PulseAudio server whose default source records whatever is played into its null
// sink, so capture code runs against a real audio server. PULSE_SERVER points this process (and
// ALSA's pulse plugin inside it) at the server until the object goes away.
class VirtualMicrophone {
public:
    VirtualMicrophone();
    ~VirtualMicrophone();

    // False (with the reason in error()) when the server did not come up.
    bool running() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    // Plays a sound file into the sink; returns when playback has finished.
    bool play(const QString &path);
    // Starts playing without waiting.
    void play_async(const QString &path);
    // Stops the server while clients may still be connected, as when it crashes.
    void kill_server();

private:
    QProcessEnvironment pulse_environment() const;
    bool wait_until_ready();

    QTemporaryDir runtime_dir_;
    QString socket_path_;
    QString error_;
    QProcess server_;
    QProcess keep_alive_;
    std::unique_ptr<QProcess> player_;
    QByteArray saved_pulse_server_;
    bool had_pulse_server_ = false;
};

// Points libpulse clients at a socket with no server behind it, and keeps them from spawning
// one, until it goes away.
class NoAudioServer {
public:
    NoAudioServer();
    ~NoAudioServer();

private:
    QTemporaryDir dir_;
    QByteArray saved_server_;
    QByteArray saved_config_;
    bool had_server_ = false;
    bool had_config_ = false;
};

}  // namespace dikto::testing
