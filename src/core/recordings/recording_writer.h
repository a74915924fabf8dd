// SPDX-License-Identifier: MIT
#pragma once

#include "core/audio/audio_format.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <span>

namespace dikto::audio {
class AudioRecorder;
}

namespace dikto::recordings {

// Appends captured audio to a kept recording's WAV file. Lives on a thread of its own (the
// keeper's), so that the audio thread and the GUI thread never wait for the disk. Every
// FLUSH_INTERVAL it copies the recorder's new blocks, writes them, brings the header's lengths up
// to date and flushes the file to the disk, so a kill or a power loss costs at most that much
// audio; the audio thread does nothing more for it.
// A write that fails (a full disk) ends the file's writing and is reported once; the recording
// itself goes on in memory.
class RecordingWriter : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds FLUSH_INTERVAL{250};

    explicit RecordingWriter(QObject *parent = nullptr);

public slots:
    // Starts appending what the recorder captures to that file, which holds the header of an
    // empty recording. The recorder must outlive the writing (until write_rest() or close()).
    void open(const QString &path, dikto::audio::AudioRecorder *source);
    // Writes the rest of the recording, without waiting for the disk, and lets go of the
    // recorder: `whole` is the recording the recorder's stop returned, or empty while it still
    // holds it. A reader then finds the whole recording in the file.
    void write_rest(std::span<const float> whole);
    // Writes the rest, flushes it to the disk and lets go of the file.
    void close();

signals:
    void failed(const QString &reason);

private:
    // Writes what arrived and brings the header up to date; with `to_disk` also flushes all that
    // was written to the disk.
    void write_pending(bool to_disk);
    void fail();

    void take_new_blocks();

    dikto::audio::AudioRecorder *source_ = nullptr;
    std::size_t next_block_ = 0;
    QFile file_;
    QByteArray pending_;
    qint64 data_bytes_ = 0;
    bool broken_ = false;
    bool unsynced_ = false;  // written since the last flush to the disk
    QTimer timer_;
};

}  // namespace dikto::recordings
