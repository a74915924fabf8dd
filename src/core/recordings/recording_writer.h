// SPDX-License-Identifier: MIT
#pragma once

#include "core/audio/audio_format.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace dikto::recordings {

// Appends captured audio to a kept recording's WAV file as it arrives. Lives on a thread of its
// own (the keeper's), so that the audio thread and the GUI thread never wait for the disk; blocks
// reach it queued. Every FLUSH_INTERVAL it writes what arrived, brings the header's lengths up to
// date and flushes the file to the disk, so a kill or a power loss costs at most that much audio.
// A write that fails (a full disk) ends the file's writing and is reported once; the recording
// itself goes on in memory.
class RecordingWriter : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds FLUSH_INTERVAL{250};

    explicit RecordingWriter(QObject *parent = nullptr);

public slots:
    // Starts appending to that file, which holds the header of an empty recording.
    void open(const QString &path);
    void append(const dikto::audio::Samples &block);
    // Writes what arrived, without waiting for the disk: a reader then finds the whole recording.
    void write_rest();
    // Writes the rest, flushes it to the disk and lets go of the file.
    void close();

signals:
    void failed(const QString &reason);

private:
    // Writes what arrived and brings the header up to date; with `to_disk` also flushes all that
    // was written to the disk.
    void write_pending(bool to_disk);
    void fail();

    QFile file_;
    QByteArray pending_;
    qint64 data_bytes_ = 0;
    bool broken_ = false;
    bool unsynced_ = false;  // written since the last flush to the disk
    QTimer timer_;
};

}  // namespace dikto::recordings
