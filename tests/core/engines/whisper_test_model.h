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

}  // namespace dikto::testing
