#pragma once

#include <QString>

#include <vector>

namespace dikto::testing {

struct WavAudio {
    int sample_rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, -1..1
};

// Reads a 16-bit PCM WAV file; empty samples when the file is missing or of another kind.
WavAudio read_wav(const QString &path);

// Writes mono 16-bit PCM.
bool write_wav(const QString &path, const std::vector<float> &samples, int sample_rate);

// The real speech sample shipped with the pinned whisper.cpp sources: 11 s, 16 kHz mono.
QString jfk_wav_path();

// Writes the first seconds of that sample to the path; false when it could not be written.
bool write_speech_clip(const QString &path, int seconds);

}  // namespace dikto::testing
