// SPDX-License-Identifier: MIT
#include "core/recordings/recording_wav.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace dikto::recordings {
namespace {

void put32(QByteArray &bytes, std::uint32_t value) {
    char word[4];
    qToLittleEndian(value, word);
    bytes.append(word, 4);
}

void put16(QByteArray &bytes, std::uint16_t value) {
    char half[2];
    qToLittleEndian(value, half);
    bytes.append(half, 2);
}

}  // namespace

QByteArray wav_header(std::uint32_t data_bytes) {
    QByteArray header;
    header.reserve(WAV_HEADER_BYTES);
    header.append("RIFF", 4);
    put32(header, 36 + data_bytes);
    header.append("WAVEfmt ", 8);
    put32(header, 16);
    put16(header, 1);  // PCM
    put16(header, 1);  // mono
    put32(header, audio::TARGET_RATE);
    put32(header, audio::TARGET_RATE * BYTES_PER_SAMPLE);
    put16(header, BYTES_PER_SAMPLE);
    put16(header, 16);
    header.append("data", 4);
    put32(header, data_bytes);
    return header;
}

QByteArray to_pcm16(const audio::Samples &samples) {
    QByteArray pcm(static_cast<qsizetype>(samples.size()) * BYTES_PER_SAMPLE, Qt::Uninitialized);
    char *out = pcm.data();
    for (const float sample : samples) {
        const float clipped = std::clamp(sample, -1.0F, 1.0F);
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0F));
        qToLittleEndian(value, out);
        out += BYTES_PER_SAMPLE;
    }
    return pcm;
}

audio::Samples from_pcm16(const QByteArray &pcm) {
    audio::Samples samples(static_cast<std::size_t>(pcm.size() / BYTES_PER_SAMPLE));
    const char *in = pcm.constData();
    for (float &sample : samples) {
        sample = static_cast<float>(qFromLittleEndian<std::int16_t>(in)) / 32768.0F;
        in += BYTES_PER_SAMPLE;
    }
    return samples;
}

}  // namespace dikto::recordings
