// SPDX-License-Identifier: MIT
#include "core/recordings/recording_writer.h"

#include "core/audio/audio_recorder.h"
#include "core/recordings/recording_wav.h"
#include "core/settings/durable_file.h"

namespace dikto::recordings {
namespace {

// The header's two length fields: the RIFF chunk's and the data chunk's.
constexpr qint64 RIFF_LENGTH_OFFSET = 4;
constexpr qint64 DATA_LENGTH_OFFSET = 40;

}  // namespace

RecordingWriter::RecordingWriter(QObject *parent) : QObject(parent), timer_(this) {
    timer_.setInterval(FLUSH_INTERVAL);
    connect(&timer_, &QTimer::timeout, this, [this] {
        take_new_blocks();
        write_pending(true);
    });
}

void RecordingWriter::open(const QString &path, audio::AudioRecorder *source) {
    close();
    source_ = source;
    next_block_ = 0;
    broken_ = false;
    unsynced_ = false;
    data_bytes_ = 0;
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadWrite) || !file_.seek(WAV_HEADER_BYTES)) {
        fail();
        return;
    }
    timer_.start();
}

void RecordingWriter::take_new_blocks() {
    if (source_ != nullptr && file_.isOpen() && !broken_) {
        pending_.append(to_pcm16(source_->blocks_since(next_block_)));
    }
}

void RecordingWriter::write_pending(bool to_disk) {
    if (!file_.isOpen() || broken_) {
        return;
    }
    if (!pending_.isEmpty()) {
        if (file_.write(pending_) != pending_.size()) {
            fail();
            return;
        }
        data_bytes_ += pending_.size();
        pending_.clear();
        // The header follows the data, so that it never claims samples the file does not hold.
        const QByteArray header = wav_header(static_cast<std::uint32_t>(data_bytes_));
        const qint64 end = file_.pos();
        const bool updated =
            file_.flush() && file_.seek(RIFF_LENGTH_OFFSET) &&
            file_.write(header.mid(RIFF_LENGTH_OFFSET, 4)) == 4 && file_.seek(DATA_LENGTH_OFFSET) &&
            file_.write(header.mid(DATA_LENGTH_OFFSET, 4)) == 4 && file_.seek(end) && file_.flush();
        if (!updated) {
            fail();
            return;
        }
        unsynced_ = true;
    }
    if (to_disk && unsynced_) {
        if (!settings::flush_to_disk(file_.handle())) {
            fail();
            return;
        }
        unsynced_ = false;
    }
}

void RecordingWriter::write_rest(std::span<const float> whole) {
    if (whole.empty()) {
        take_new_blocks();
    } else if (file_.isOpen() && !broken_) {
        // What the file and the pending bytes do not hold yet.
        const auto held =
            static_cast<std::size_t>((data_bytes_ + pending_.size()) / BYTES_PER_SAMPLE);
        if (held < whole.size()) {
            const std::span<const float> rest = whole.subspan(held);
            pending_.append(to_pcm16(audio::Samples(rest.begin(), rest.end())));
        }
    }
    source_ = nullptr;
    write_pending(false);
}

void RecordingWriter::close() {
    timer_.stop();
    source_ = nullptr;
    if (!file_.isOpen()) {
        return;
    }
    write_pending(true);
    file_.close();
    pending_.clear();
}

void RecordingWriter::fail() {
    broken_ = true;
    pending_.clear();
    emit failed(file_.errorString());
}

}  // namespace dikto::recordings
