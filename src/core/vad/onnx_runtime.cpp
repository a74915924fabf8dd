#include "core/vad/onnx_runtime.h"

#include <onnxruntime_c_api.h>

#include <mutex>
#include <stdexcept>

#include "core/paths/share_dir.h"
#include "core/paths/user_dirs.h"
#include "core/platform/runtime_library.h"

namespace dikto::vad {

std::shared_ptr<OnnxRuntime> OnnxRuntime::load(const std::vector<std::string> &library_names) {
    std::shared_ptr<OnnxRuntime> runtime(new OnnxRuntime());
    runtime->library_ = platform::RuntimeLibrary::open(library_names);
    using GetApiBase = const OrtApiBase *(*)();
    const auto get_api_base = runtime->library_->function<GetApiBase>("OrtGetApiBase");
    // The C API is versioned: a newer runtime still serves the version of our header.
    runtime->api_ = get_api_base()->GetApi(ORT_API_VERSION);
    if (runtime->api_ == nullptr) {
        throw std::runtime_error(runtime->library_->name() + " does not offer ONNX Runtime API " +
                                 std::to_string(ORT_API_VERSION) + " (" +
                                 get_api_base()->GetVersionString() + ")");
    }
    runtime->check(runtime->api_->CreateEnv(ORT_LOGGING_LEVEL_ERROR, "dikto", &runtime->env_));
    return runtime;
}

std::vector<std::string> OnnxRuntime::installed_library_names() {
    const std::string file_name = "libonnxruntime.so.1";
    std::vector<std::string> names{(paths::data_dir() / "onnxruntime" / file_name).string()};
    for (std::string &bundled : paths::private_library_candidates(file_name)) {
        names.push_back(std::move(bundled));
    }
    names.push_back(file_name);
    return names;
}

std::shared_ptr<OnnxRuntime> OnnxRuntime::installed() {
    // Guards `loaded`. A failed load is tried again next time, as the set-up may have run since.
    static std::mutex lock;
    static std::shared_ptr<OnnxRuntime> loaded;
    {
        std::lock_guard guard(lock);
        if (loaded) {
            return loaded;
        }
    }
    std::shared_ptr<OnnxRuntime> fresh = load(installed_library_names());
    std::lock_guard guard(lock);
    if (!loaded) {
        loaded = std::move(fresh);
    }
    return loaded;
}

OnnxRuntime::~OnnxRuntime() {
    if (env_ != nullptr) {
        api_->ReleaseEnv(env_);
    }
}

void OnnxRuntime::check(void *status) const {
    if (status == nullptr) {
        return;
    }
    auto *ort_status = static_cast<OrtStatus *>(status);
    std::string message = api_->GetErrorMessage(ort_status);
    api_->ReleaseStatus(ort_status);
    throw std::runtime_error(message);
}

}  // namespace dikto::vad
