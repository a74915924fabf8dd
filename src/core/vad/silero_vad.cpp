#include "core/vad/silero_vad.h"

#include <onnxruntime_c_api.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "core/vad/onnx_runtime.h"

namespace dikto::vad {
namespace {

// Releases an ONNX Runtime object of any kind when it goes out of scope.
template <typename T>
struct OrtReleaser {
    void (*release)(T *);
    T *object = nullptr;
    ~OrtReleaser() {
        if (object != nullptr) {
            release(object);
        }
    }
};

}  // namespace

SileroVad::SileroVad(const std::filesystem::path &model_path,
                     std::shared_ptr<OnnxRuntime> runtime) {
    if (const std::optional<QString> problem = silero_model_problem(model_path)) {
        throw std::runtime_error(problem->toStdString());
    }
    runtime_ = runtime ? std::move(runtime) : OnnxRuntime::installed();
    const OrtApi &api = runtime_->api();

    OrtReleaser<OrtSessionOptions> options{api.ReleaseSessionOptions};
    runtime_->check(api.CreateSessionOptions(&options.object));
    runtime_->check(api.SetIntraOpNumThreads(options.object, 1));
    runtime_->check(api.SetInterOpNumThreads(options.object, 1));
    runtime_->check(api.SetSessionExecutionMode(options.object, ORT_SEQUENTIAL));
    runtime_->check(
        api.CreateSession(runtime_->env(), model_path.c_str(), options.object, &session_));
    try {
        runtime_->check(api.CreateCpuMemoryInfo(OrtArenaAllocator, OrtMemTypeDefault, &memory_));
        OrtAllocator *allocator = nullptr;
        runtime_->check(api.GetAllocatorWithDefaultOptions(&allocator));
        for (std::size_t index = 0; index < 2; ++index) {
            char *name = nullptr;
            runtime_->check(api.SessionGetOutputName(session_, index, allocator, &name));
            (index == 0 ? probability_output_ : state_output_) = name;
            runtime_->check(api.AllocatorFree(allocator, name));
        }
    } catch (...) {
        if (memory_ != nullptr) {
            api.ReleaseMemoryInfo(memory_);
        }
        api.ReleaseSession(session_);
        throw;
    }
}

SileroVad::~SileroVad() {
    const OrtApi &api = runtime_->api();
    api.ReleaseMemoryInfo(memory_);
    api.ReleaseSession(session_);
}

void SileroVad::reset() {
    state_.fill(0.0F);
}

float SileroVad::prob(std::span<const float> frame) {
    if (frame.size() != FRAME_SAMPLES) {
        throw std::invalid_argument("Silero expects 512-sample frames, got " +
                                    std::to_string(frame.size()));
    }
    const OrtApi &api = runtime_->api();
    std::copy(frame.begin(), frame.end(), input_.begin());
    std::int64_t sample_rate = audio::TARGET_RATE;

    const std::int64_t input_shape[] = {1, FRAME_SAMPLES};
    const std::int64_t state_shape[] = {2, 1, 128};
    OrtReleaser<OrtValue> input{api.ReleaseValue};
    OrtReleaser<OrtValue> state{api.ReleaseValue};
    OrtReleaser<OrtValue> rate{api.ReleaseValue};
    runtime_->check(api.CreateTensorWithDataAsOrtValue(
        memory_, input_.data(), input_.size() * sizeof(float), input_shape, 2,
        ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &input.object));
    runtime_->check(api.CreateTensorWithDataAsOrtValue(
        memory_, state_.data(), state_.size() * sizeof(float), state_shape, 3,
        ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &state.object));
    runtime_->check(
        api.CreateTensorWithDataAsOrtValue(memory_, &sample_rate, sizeof(sample_rate), nullptr, 0,
                                           ONNX_TENSOR_ELEMENT_DATA_TYPE_INT64, &rate.object));

    const char *input_names[] = {"input", "state", "sr"};
    const OrtValue *inputs[] = {input.object, state.object, rate.object};
    const char *output_names[] = {probability_output_.c_str(), state_output_.c_str()};
    OrtValue *outputs[] = {nullptr, nullptr};
    runtime_->check(api.Run(session_, nullptr, input_names, inputs, 3, output_names, 2, outputs));
    OrtReleaser<OrtValue> probability{api.ReleaseValue, outputs[0]};
    OrtReleaser<OrtValue> next_state{api.ReleaseValue, outputs[1]};

    float *probability_data = nullptr;
    float *state_data = nullptr;
    runtime_->check(
        api.GetTensorMutableData(probability.object, reinterpret_cast<void **>(&probability_data)));
    runtime_->check(
        api.GetTensorMutableData(next_state.object, reinterpret_cast<void **>(&state_data)));
    std::copy(state_data, state_data + STATE_SIZE, state_.begin());
    return probability_data[0];
}

}  // namespace dikto::vad
