// SPDX-License-Identifier: MIT
#include "core/engines/cloud/wav_encoding.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dikto::engines {

namespace {

void put_u32(char *at, std::uint32_t value) {
    qToLittleEndian(value, at);
}

void put_u16(char *at, std::uint16_t value) {
    qToLittleEndian(value, at);
}

}  // namespace

QByteArray to_wav_bytes(std::span<const float> audio, int rate) {
    constexpr std::uint16_t CHANNELS = 1;
    constexpr std::uint16_t BYTES_PER_SAMPLE = 2;
    const auto data_bytes = static_cast<std::uint32_t>(audio.size() * BYTES_PER_SAMPLE);
    QByteArray wav(WAV_HEADER_BYTES + static_cast<qsizetype>(data_bytes), Qt::Uninitialized);
    char *out = wav.data();
    std::copy_n("RIFF", 4, out);
    put_u32(out + 4, 36 + data_bytes);
    std::copy_n("WAVEfmt ", 8, out + 8);
    put_u32(out + 16, 16);
    put_u16(out + 20, 1);  // PCM
    put_u16(out + 22, CHANNELS);
    put_u32(out + 24, static_cast<std::uint32_t>(rate));
    put_u32(out + 28, static_cast<std::uint32_t>(rate) * CHANNELS * BYTES_PER_SAMPLE);
    put_u16(out + 32, CHANNELS * BYTES_PER_SAMPLE);
    put_u16(out + 34, 16);
    std::copy_n("data", 4, out + 36);
    put_u32(out + 40, data_bytes);
    char *sample_at = out + WAV_HEADER_BYTES;
    for (const float sample : audio) {
        // Converting a NaN would be undefined; it is silence. The cast truncates toward zero.
        const float clipped = std::isnan(sample) ? 0.0F : std::clamp(sample, -1.0F, 1.0F);
        const auto value = static_cast<std::int16_t>(clipped * 32767.0F);
        qToLittleEndian(value, sample_at);
        sample_at += BYTES_PER_SAMPLE;
    }
    return wav;
}

}  // namespace dikto::engines
