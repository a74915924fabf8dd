#pragma once

#include <filesystem>
#include <string>

namespace dikto::testing {

// The pinned Silero model and ONNX Runtime as scripts/fetch-pins.sh unpacks them; the paths come
// from tests/support/CMakeLists.txt.
inline std::filesystem::path pinned_silero_model() {
    return DIKTO_PINNED_SILERO_MODEL;
}

inline std::string pinned_onnxruntime_library() {
    return DIKTO_PINNED_ONNXRUNTIME_LIBRARY;
}

}  // namespace dikto::testing
