// SPDX-License-Identifier: MIT
#pragma once

#include "core/audio/audio_format.h"

#include <QByteArray>

#include <span>

namespace dikto::engines {

// Size of the canonical RIFF/WAVE header that precedes the samples.
inline constexpr qsizetype WAV_HEADER_BYTES = 44;

// A canonical 16-bit PCM mono WAV file of the samples; each is clipped to -1..1 and scaled by
// 32767, truncated toward zero.
QByteArray to_wav_bytes(std::span<const float> audio, int rate = audio::TARGET_RATE);

}  // namespace dikto::engines
