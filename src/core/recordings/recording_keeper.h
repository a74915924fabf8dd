// SPDX-License-Identifier: MIT
#pragma once

#include "core/recordings/recording_store.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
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
    // The recorder stopped: the rest of its audio is in the file when this returns; the flush to
    // the disk and the closing follow on the writer's thread.
    // `whole` is what the recorder's stop returned, or empty while the recorder still holds it.
    void end_capture(const QString &id, std::span<const float> whole = {});

    // Handed to a transcription: it becomes the latest recording unless a newer one is.
    void transcribing(const QString &id);
    // Its text was delivered.
    void delivered(const QString &id);
    void failed(const QString &id, const QString &error);
    // Cancelled by the user: kept as the latest recording, not offered again.
    void cancelled(const QString &id, std::span<const float> whole = {});
    // The latest recording, what "Save recording…" saves; empty when there is none. A delivered
    // or cancelled recording goes when a newer one takes its place.
    const QString &latest_id() const { return latest_id_; }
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
    void latestChanged();

private:
    // Sets the state; the newest recording so far becomes the latest, and a finished one that is
    // not the latest is removed.
    void settle(const QString &id, RecordingState state, const QString &error = {});
    // Removes the recordings whose text was delivered or that were cancelled.
    void remove_finished();
    std::uint64_t use_order(const QString &id) const;
    void ensure_writer();

    RecordingStore store_;
    QThread writer_thread_;
    RecordingWriter *writer_ = nullptr;  // lives on writer_thread_
    QString writing_id_;
    QString latest_id_;
    // The order in which this run made or took up each recording, to tell the newer one; those of
    // earlier runs not taken up are older than all of them.
    std::map<QString, std::uint64_t> order_;
    std::uint64_t last_order_ = 0;
};

}  // namespace dikto::recordings
