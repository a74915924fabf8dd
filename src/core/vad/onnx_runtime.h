#pragma once

#include <memory>
#include <string>
#include <vector>

struct OrtApi;
struct OrtEnv;

namespace dikto::platform {
class RuntimeLibrary;
}

namespace dikto::vad {

// ONNX Runtime opened with the dynamic loader, with its one environment. It stays loaded for the
// rest of the process once a session has used it.
class OnnxRuntime {
public:
    // Opens the first library of the list that loads; throws std::runtime_error with the reason.
    static std::shared_ptr<OnnxRuntime> load(const std::vector<std::string> &library_names);
    // The installed runtime: the per-user copy the set-up places, else the one bundled with the
    // application (lib/dikto), else the system's.
    static std::shared_ptr<OnnxRuntime> installed();
    static std::vector<std::string> installed_library_names();

    ~OnnxRuntime();
    OnnxRuntime(const OnnxRuntime &) = delete;
    OnnxRuntime &operator=(const OnnxRuntime &) = delete;

    const OrtApi &api() const { return *api_; }
    OrtEnv *env() const { return env_; }

    // Throws std::runtime_error with the message of a failed call and releases the status.
    void check(void *status) const;

private:
    OnnxRuntime() = default;

    std::unique_ptr<platform::RuntimeLibrary> library_;
    const OrtApi *api_ = nullptr;
    OrtEnv *env_ = nullptr;
};

}  // namespace dikto::vad
