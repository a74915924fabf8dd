// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <span>

#include "core/dictation/error_text.h"

namespace dikto::dictation {

// A RIFF/WAVE file of 16-bit PCM, mono, 16 kHz: samples clipped to -1..1, scaled by 32767 and
// truncated toward zero.
QByteArray wav_bytes(std::span<const float> audio);

// Write the audio to path as WAV, or as Opus at 48 kbit/s in Ogg encoded by FFmpeg. Both return
// what went wrong and how to fix it; the text is empty on success.
ErrorText write_wav(const QString &path, std::span<const float> audio);
ErrorText write_ogg(const QString &path, std::span<const float> audio);

}  // namespace dikto::dictation
