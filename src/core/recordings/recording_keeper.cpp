// SPDX-License-Identifier: MIT
#include "core/recordings/recording_keeper.h"

#include "core/audio/audio_recorder.h"
#include "core/log/log.h"
#include "core/recordings/recording_writer.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <stdexcept>
#include <utility>

namespace dikto::recordings {

RecordingKeeper::RecordingKeeper(QString folder, QObject *parent)
    : QObject(parent), store_(std::move(folder)) {
    // An earlier run that crashed left its latest recording behind; its text was delivered.
    remove_finished();
}

void RecordingKeeper::remove_finished() {
    for (const StoredRecording &recording : store_.list()) {
        if (!is_unfinished(recording.state)) {
            store_.remove(recording.id);
        }
    }
}

RecordingKeeper::~RecordingKeeper() {
    if (writer_ != nullptr) {
        QMetaObject::invokeMethod(writer_, &RecordingWriter::close, Qt::BlockingQueuedConnection);
        writer_->deleteLater();
        writer_thread_.quit();
        writer_thread_.wait();
    }
}

void RecordingKeeper::ensure_writer() {
    if (writer_ != nullptr) {
        return;
    }
    writer_thread_.setObjectName(QStringLiteral("recording writer"));
    writer_ = new RecordingWriter;
    writer_->moveToThread(&writer_thread_);
    connect(
        writer_, &RecordingWriter::failed, this,
        [this](const QString &reason) {
            log::logger("dikto.recordings")
                .warning(QStringLiteral("write_failed reason=\"%1\"").arg(reason));
            emit troubleWriting(
                QCoreApplication::translate("RecordingKeeper",
                                            "The recording can no longer be saved to disk: %1")
                    .arg(reason),
                QCoreApplication::translate(
                    "RecordingKeeper",
                    "Free some disk space. This recording goes on in memory and is transcribed "
                    "as usual, but a crash now would lose it."));
        },
        Qt::QueuedConnection);
    writer_thread_.start();
}

QString RecordingKeeper::begin(audio::AudioRecorder *recorder) {
    ensure_writer();
    StoredRecording recording;
    try {
        recording = store_.create(QDateTime::currentDateTimeUtc());
    } catch (const std::runtime_error &error) {
        emit troubleWriting(
            QCoreApplication::translate("RecordingKeeper",
                                        "The recording cannot be saved to disk: %1")
                .arg(QString::fromUtf8(error.what())),
            QCoreApplication::translate("RecordingKeeper",
                                        "Check that %1 can be written and has free space. The "
                                        "recording goes on in memory.")
                .arg(store_.folder()));
        return {};
    }
    writing_id_ = recording.id;
    order_[recording.id] = ++last_order_;
    QMetaObject::invokeMethod(
        writer_,
        [writer = writer_, path = recording.audio_path, recorder] { writer->open(path, recorder); },
        Qt::QueuedConnection);
    return recording.id;
}

void RecordingKeeper::end_capture(const QString &id, std::span<const float> whole) {
    if (id.isEmpty() || id != writing_id_) {
        return;
    }
    writing_id_.clear();
    // The rest is written before this returns, so that the file holds the whole recording; the
    // flush to the disk follows on the writer's thread, where nothing waits for it.
    QMetaObject::invokeMethod(
        writer_, [writer = writer_, whole] { writer->write_rest(whole); },
        Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(writer_, &RecordingWriter::close, Qt::QueuedConnection);
}

void RecordingKeeper::settle(const QString &id, RecordingState state, const QString &error) {
    if (id.isEmpty()) {
        return;
    }
    store_.set_state(id, state, error);
    const auto finished = [this](const QString &kept) {
        const std::optional<StoredRecording> found = store_.find(kept);
        return found && !is_unfinished(found->state);
    };
    if (latest_id_.isEmpty() || use_order(id) >= use_order(latest_id_)) {
        const QString previous = std::exchange(latest_id_, id);
        if (!previous.isEmpty() && previous != id && finished(previous)) {
            store_.remove(previous);
        }
        emit latestChanged();
    } else if (finished(id)) {
        store_.remove(id);
    }
    emit unfinishedChanged();
}

std::uint64_t RecordingKeeper::use_order(const QString &id) const {
    const auto found = order_.find(id);
    return found == order_.end() ? 0 : found->second;
}

void RecordingKeeper::transcribing(const QString &id) {
    if (id.isEmpty()) {
        return;
    }
    // One left by an earlier run is now the recording in use.
    order_.try_emplace(id, ++last_order_);
    settle(id, RecordingState::transcribing);
}

void RecordingKeeper::delivered(const QString &id) {
    settle(id, RecordingState::delivered);
}

void RecordingKeeper::cancelled(const QString &id, std::span<const float> whole) {
    end_capture(id, whole);
    settle(id, RecordingState::cancelled);
}

void RecordingKeeper::failed(const QString &id, const QString &error) {
    end_capture(id);
    settle(id, RecordingState::failed, error);
}

void RecordingKeeper::discard(const QString &id) {
    if (id.isEmpty()) {
        return;
    }
    // Its writing ends before the files go; the close still queued only flushes what is gone.
    end_capture(id);
    store_.remove(id);
    if (id == latest_id_) {
        latest_id_.clear();
        emit latestChanged();
    }
    emit unfinishedChanged();
}

void RecordingKeeper::tidy_at_quit() {
    if (writer_ != nullptr) {
        QMetaObject::invokeMethod(writer_, &RecordingWriter::close, Qt::BlockingQueuedConnection);
    }
    remove_finished();
    latest_id_.clear();
    emit latestChanged();
}

std::vector<StoredRecording> RecordingKeeper::unfinished() const {
    std::vector<StoredRecording> found;
    for (StoredRecording &recording : store_.list()) {
        if (is_unfinished(recording.state) && recording.id != writing_id_) {
            found.push_back(std::move(recording));
        }
    }
    return found;
}

}  // namespace dikto::recordings
