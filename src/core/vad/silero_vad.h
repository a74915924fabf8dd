#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/vad/silero_model.h"
#include "core/vad/vad_backend.h"

struct OrtSession;
struct OrtMemoryInfo;

namespace dikto::vad {

class OnnxRuntime;

// Silero VAD v5 run by ONNX Runtime on the CPU with one thread. The recurrent state carries
// context from frame to frame within an utterance.
class SileroVad : public VadBackend {
public:
    // Refuses a model that is not the pinned file; throws std::runtime_error when the runtime or
    // the model cannot be loaded. Without a runtime, the installed one.
    explicit SileroVad(const std::filesystem::path &model_path = silero_model_path(),
                       std::shared_ptr<OnnxRuntime> runtime = nullptr);
    ~SileroVad() override;
    SileroVad(const SileroVad &) = delete;
    SileroVad &operator=(const SileroVad &) = delete;

    QString name() const override { return QStringLiteral("silero"); }
    void reset() override;
    // Throws std::invalid_argument for a frame that is not 512 samples long.
    float prob(std::span<const float> frame) override;

private:
    static constexpr std::size_t STATE_SIZE = 2 * 1 * 128;

    std::shared_ptr<OnnxRuntime> runtime_;
    OrtSession *session_ = nullptr;
    OrtMemoryInfo *memory_ = nullptr;
    std::string probability_output_;
    std::string state_output_;
    std::array<float, STATE_SIZE> state_{};
    std::array<float, FRAME_SAMPLES> input_{};
};

}  // namespace dikto::vad
