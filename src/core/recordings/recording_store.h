// SPDX-License-Identifier: MIT
#pragma once

#include "core/audio/audio_format.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace dikto::recordings {

// Where a kept recording is in its life. `recording` and `transcribing` left over at a start mean
// the application ended before the text was delivered.
enum class RecordingState { recording, transcribing, failed, delivered, cancelled };

// One recording in the folder: its audio (a WAV file, 16 kHz mono 16-bit) and a small JSON
// sidecar with when it started and where it is in its life.
struct StoredRecording {
    QString id;
    QDateTime started;  // UTC
    RecordingState state = RecordingState::recording;
    QString error;            // why it failed, for `failed`
    std::size_t samples = 0;  // whole samples in the audio file
    QString audio_path;

    double seconds() const { return static_cast<double>(samples) / audio::TARGET_RATE; }
};

// The private folder of recordings ($XDG_STATE_HOME/dikto/recordings): mode 0700, files 0600.
// The sidecar is replaced atomically, and the audio file is readable whatever byte a killed
// writer stopped at: its length, not its header, tells how much audio it holds. GUI thread.
class RecordingStore {
public:
    explicit RecordingStore(QString folder);

    const QString &folder() const { return folder_; }

    // A new recording in state `recording` with an empty audio file, its header written. Throws
    // std::runtime_error with the reason when the folder or a file cannot be made. It only makes
    // new files, so any thread may call it.
    StoredRecording create(const QDateTime &started);
    // A new recording in state `transcribing` holding these samples (a decoded audio file). Any
    // thread; throws as create() does, or when the samples cannot be written.
    StoredRecording keep(const QDateTime &started, const audio::Samples &samples);
    // False when the recording is gone or its sidecar cannot be written.
    bool set_state(const QString &id, RecordingState state, const QString &error = {});
    // Every recording with a readable sidecar, oldest first.
    std::vector<StoredRecording> list() const;
    std::optional<StoredRecording> find(const QString &id) const;
    // The samples of its audio file, at most `limit` of them; empty when it cannot be read.
    audio::Samples read(const QString &id, std::size_t limit) const;
    // Removes its audio and sidecar.
    void remove(const QString &id);

    QString audio_path(const QString &id) const;

private:
    QString sidecar_path(const QString &id) const;
    std::optional<StoredRecording> load(const QString &id) const;
    bool write_sidecar(const StoredRecording &recording) const;

    QString folder_;
};

// Recordings a crash, a kill or a failed transcription left without their text.
bool is_unfinished(RecordingState state);

}  // namespace dikto::recordings
