#pragma once

#include <QString>

#include <vector>

namespace dikto::testing {

// The shapes of the generated models. Tiny and Base have the compute cost of the real Whisper
// tiny and base (multilingual); Miniature has one narrow layer a side and decodes in a small
// fraction of tiny's time, for tests in which what a decode costs does not matter.
enum class ModelShape { Miniature, Tiny, Base };

// Writes a model file in whisper.cpp's format. With weights it carries random tensors: it loads,
// decodes at its shape's cost and yields meaningless segments that depend on the audio. Without
// weights it holds no tensors and whisper.cpp treats it as an empty model for testing.
enum class ModelWeights { Random, None };
void write_random_whisper_model(const QString &path, ModelShape shape, ModelWeights weights);

// A model whose greedy decoder, whatever the audio, writes the same planned chain of
// `chain_tokens` distinct words and then ends the text: every decode costs one encoder pass per
// 30 s window plus one decoder step per token, as a real model of its shape does, and yields a
// known text.
void write_scripted_whisper_model(const QString &path, ModelShape shape, int chain_tokens);
// The text a scripted model writes for one window, as the engine reports it (trimmed).
QString scripted_model_text(int chain_tokens);
// The vocabulary id of the chain's token at `index`.
int scripted_chain_token(int index);

// Installs a random-weight model under `models_dir` as "<id>.bin" and describes it in the user
// catalogue at `catalog_path`, so that the application finds it as an installed model named
// "Test Tiny" (or "Test Base").
void install_random_test_model(const QString &models_dir, const QString &catalog_path,
                               const QString &id, ModelShape shape);
// The same for a scripted model.
void install_scripted_test_model(const QString &models_dir, const QString &catalog_path,
                                 const QString &id, ModelShape shape, int chain_tokens);

}  // namespace dikto::testing
