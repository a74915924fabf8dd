#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "core/audio/audio_format.h"
#include "core/audio/audio_system.h"

namespace dikto::audio {

// Captures one utterance at a time from a microphone as 16 kHz mono float samples, held in
// memory only. Lives on the GUI thread; the level and frame signals are emitted from the audio
// thread and so reach GUI-thread receivers queued, possibly a few after stop() returned.
class AudioRecorder : public QObject {
    Q_OBJECT

public:
    // Without a system, the process's PortAudio.
    explicit AudioRecorder(AudioSystem *system = nullptr, QObject *parent = nullptr);
    ~AudioRecorder() override;

    bool is_recording() const { return recording_; }

    // Converts one device block (interleaved frames of `channels` samples at src_rate) and
    // appends it to the utterance. The capture callback calls it on the audio thread; tests may
    // drive it directly.
    void feed(std::span<const float> block, int src_rate, int channels = 1);
    // The blocks of the recording under way from block `first` on, joined; `first` moves past
    // them. Empty once stop() has taken the recording. Any thread: it holds the buffer's lock
    // only to copy.
    Samples blocks_since(std::size_t &first);

public slots:
    // Opens the named device (or the default one) at its own rate and starts capturing; false
    // after errorOccurred when that fails. Returns true at once while already recording.
    bool start(const QString &device_name = QStringLiteral("default"));
    // Ends the capture and hands over the whole utterance (empty when nothing was recorded).
    dikto::audio::Samples stop();

signals:
    void levelChanged(float level);
    void frameCaptured(const dikto::audio::Samples &block);
    void started();
    // After stop(), and after a stream that ended by itself: everything captured until then.
    void stopped(const dikto::audio::Samples &utterance);
    // A failed start, or a stream that ended by itself (device or audio server gone). In the
    // second case the recorder still counts as recording while this is emitted, so a receiver
    // may take the audio with stop(); otherwise stopped() follows with it.
    void errorOccurred(const QString &message);

private:
    void on_stream_ended(unsigned generation);
    Samples take_utterance();

    AudioSystem &system_;
    std::unique_ptr<InputStream> stream_;
    bool recording_ = false;
    // Tells a late "stream ended" notice of an earlier stream from one about the current stream.
    unsigned generation_ = 0;

    // Guards buffer_: the audio thread appends blocks, the GUI thread takes them at stop, and a
    // recording's writer copies the new ones.
    std::mutex buffer_lock_;
    std::vector<Samples> buffer_;
};

}  // namespace dikto::audio
