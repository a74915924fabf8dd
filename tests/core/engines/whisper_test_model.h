#pragma once

#include <QString>

#include <vector>

namespace dikto::testing {

// Writes a model file in whisper.cpp's format with the shape of Whisper tiny (multilingual).
// With weights it carries random tensors: it loads, decodes at the real model's cost and yields
// meaningless segments. Without weights it holds no tensors and whisper.cpp treats it as an
// empty model for testing.
enum class ModelWeights { Random, None };
void write_tiny_whisper_model(const QString &path, ModelWeights weights);

// The mono 16-bit samples of a PCM WAV file as floats in -1..1.
std::vector<float> read_wav_samples(const QString &path);

// jfk.wav from the pinned whisper.cpp package: 11 s of real speech at 16 kHz.
QString jfk_wav_path();

}  // namespace dikto::testing
