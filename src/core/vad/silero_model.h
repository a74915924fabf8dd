#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace dikto::vad {

// The Silero VAD v5.1.2 model file dikto is built for.
inline constexpr std::int64_t SILERO_SIZE = 2327524;
inline constexpr const char *SILERO_SHA256 =
    "2623a2953f6ff3d2c1e61740c6cdb7168133479b267dfef114a4a3cc5bdd788f";

// ~/.local/share/dikto/vad/silero_vad.onnx, where the set-up places the model for one user.
std::filesystem::path silero_model_path();

// share/dikto/vad/silero_vad.onnx beside the executable, where an installed package keeps it.
std::filesystem::path bundled_silero_model_path();

// The model to use: the per-user copy when there is one, else the bundled one, else nothing.
std::optional<std::filesystem::path> installed_silero_model();

// Why the file at path is not the pinned model (missing, wrong size, wrong digest), or nothing
// when it is.
std::optional<QString> silero_model_problem(const std::filesystem::path &path);

}  // namespace dikto::vad
