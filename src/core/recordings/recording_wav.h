// SPDX-License-Identifier: MIT
#pragma once

#include "core/audio/audio_format.h"

#include <QByteArray>

#include <cstdint>

namespace dikto::recordings {

// A kept recording's audio is a canonical WAV file: this 44-byte header, then 16-bit mono samples
// at 16 kHz.
inline constexpr qint64 WAV_HEADER_BYTES = 44;
inline constexpr qint64 BYTES_PER_SAMPLE = 2;

// The header for that many bytes of samples.
QByteArray wav_header(std::uint32_t data_bytes);

// The samples as 16-bit little-endian PCM, clipped to the range.
QByteArray to_pcm16(const audio::Samples &samples);
audio::Samples from_pcm16(const QByteArray &pcm);

}  // namespace dikto::recordings
