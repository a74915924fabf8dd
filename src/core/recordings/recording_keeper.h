// SPDX-License-Identifier: MIT
#pragma once

#include "core/recordings/recording_store.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <memory>
#include <vector>

namespace dikto::audio {
class AudioRecorder;
}

namespace dikto::recordings {

class RecordingWriter;

// Keeps every recording on disk while it is made and until its text is delivered, so that a
// crash, a kill, a failed engine or a quit loses nothing: what the store lists as unfinished at
// the next start is offered again. Of the recordings whose text was delivered (or that were
// cancelled) only the latest stays, until the next one replaces it or the application quits.
// GUI thread; the writing runs on a thread of its own, made with the first recording.
class RecordingKeeper : public QObject {
    Q_OBJECT

public:
    explicit RecordingKeeper(QString folder, QObject *parent = nullptr);
    ~RecordingKeeper() override;

    const RecordingStore &store() const { return store_; }

    // Starts keeping what the recorder captures in a new file; its id, or empty when the file
    // could not be made (reported through troubleWriting; the recording goes on in memory).
    QString begin(audio::AudioRecorder *recorder);
    // The recorder stopped: the rest of its audio is written and the file closed.
    void end_capture(const QString &id);

    void transcribing(const QString &id);
    // Its text was delivered: it becomes the latest recording, and the one before goes.
    void delivered(const QString &id);
    void failed(const QString &id, const QString &error);
    // Cancelled by the user: kept as the latest recording, not offered again.
    void cancelled(const QString &id);
    // Too short to transcribe, or thrown away by the user: removed at once.
    void discard(const QString &id);
    // At quit: the latest recording goes; unfinished ones stay for the next start.
    void tidy_at_quit();

    // Recordings without their text, oldest first: left by an earlier run, or failed.
    std::vector<StoredRecording> unfinished() const;

signals:
    // Writing a recording to disk failed (a full disk); once per recording.
    void troubleWriting(const QString &message, const QString &hint);
    // The unfinished recordings changed.
    void unfinishedChanged();

private:
    void finish_as_latest(const QString &id, RecordingState state);
    // Removes the recordings whose text was delivered or that were cancelled.
    void remove_finished();
    void ensure_writer();

    RecordingStore store_;
    QThread writer_thread_;
    RecordingWriter *writer_ = nullptr;  // lives on writer_thread_
    QMetaObject::Connection capture_;
    QString writing_id_;
    QString latest_id_;
};

}  // namespace dikto::recordings
