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

// Installs a random-weight tiny model under `models_dir` as "<id>.bin" and describes it in the
// user catalogue at `catalog_path`, so that the application finds it as an installed model.
void install_tiny_test_model(const QString &models_dir, const QString &catalog_path,
                             const QString &id);

}  // namespace dikto::testing
