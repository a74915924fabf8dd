// SPDX-License-Identifier: MIT
#include "core/platform/runtime_library.h"

#include "core/platform/native_library.h"

#include <stdexcept>

namespace dikto::platform {

std::unique_ptr<RuntimeLibrary> RuntimeLibrary::open(const std::vector<std::string> &candidates,
                                                     Residency residency,
                                                     const Acceptance &accept) {
    std::string reasons;
    const auto add_reason = [&reasons](const std::string &reason) {
        reasons += (reasons.empty() ? "" : "; ") + reason;
    };
    for (const std::string &candidate : candidates) {
        std::string error;
        void *handle = native_library::open(candidate, error);
        if (handle == nullptr) {
            add_reason(error);
            continue;
        }
        std::unique_ptr<RuntimeLibrary> library(new RuntimeLibrary(handle, candidate, residency));
        if (!accept) {
            return library;
        }
        try {
            accept(*library);
            return library;
        } catch (const std::runtime_error &error) {
            add_reason(error.what());
        }
    }
    throw std::runtime_error(reasons.empty() ? std::string("no library name given") : reasons);
}

std::unique_ptr<RuntimeLibrary> RuntimeLibrary::find_loaded(const std::string &name) {
    void *handle = native_library::find_loaded(name);
    if (handle == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<RuntimeLibrary>(new RuntimeLibrary(handle, name, Residency::Unloadable));
}

RuntimeLibrary::~RuntimeLibrary() {
    if (residency_ == Residency::Unloadable) {
        native_library::close(handle_);
    }
}

void *RuntimeLibrary::find(const char *symbol) const {
    return native_library::symbol(handle_, symbol);
}

void *RuntimeLibrary::address(const char *symbol) const {
    void *found = find(symbol);
    if (found == nullptr) {
        throw std::runtime_error(name_ + " lacks the function " + symbol);
    }
    return found;
}

}  // namespace dikto::platform
