// SPDX-License-Identifier: MIT
#include "core/recordings/recording_writer.h"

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
    connect(&timer_, &QTimer::timeout, this, &RecordingWriter::flush);
}

void RecordingWriter::open(const QString &path) {
    close();
    broken_ = false;
    data_bytes_ = 0;
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadWrite) || !file_.seek(WAV_HEADER_BYTES)) {
        fail();
        return;
    }
    timer_.start();
}

void RecordingWriter::append(const audio::Samples &block) {
    if (file_.isOpen() && !broken_) {
        pending_.append(to_pcm16(block));
    }
}

void RecordingWriter::flush() {
    if (!file_.isOpen() || broken_ || pending_.isEmpty()) {
        return;
    }
    if (file_.write(pending_) != pending_.size()) {
        fail();
        return;
    }
    data_bytes_ += pending_.size();
    pending_.clear();
    // The header follows the data, so that it never claims samples the file does not hold.
    const QByteArray header = wav_header(static_cast<std::uint32_t>(data_bytes_));
    const qint64 end = file_.pos();
    const bool updated = file_.flush() && file_.seek(RIFF_LENGTH_OFFSET) &&
                         file_.write(header.mid(RIFF_LENGTH_OFFSET, 4)) == 4 &&
                         file_.seek(DATA_LENGTH_OFFSET) &&
                         file_.write(header.mid(DATA_LENGTH_OFFSET, 4)) == 4 && file_.seek(end) &&
                         file_.flush() && settings::flush_to_disk(file_.handle());
    if (!updated) {
        fail();
    }
}

void RecordingWriter::close() {
    timer_.stop();
    if (!file_.isOpen()) {
        return;
    }
    flush();
    file_.close();
    pending_.clear();
}

void RecordingWriter::fail() {
    broken_ = true;
    pending_.clear();
    emit failed(file_.errorString());
}

}  // namespace dikto::recordings
