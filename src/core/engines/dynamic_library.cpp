#include "core/engines/dynamic_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace dikto::engines {

namespace {
std::string last_loader_error() {
    const char *error = dlerror();
    return error == nullptr ? std::string("unknown loader error") : std::string(error);
}
}  // namespace

DynamicLibrary::DynamicLibrary(const std::filesystem::path &path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        throw std::runtime_error(last_loader_error());
    }
}

void *DynamicLibrary::symbol(const char *name) const {
    dlerror();
    void *address = dlsym(handle_, name);
    if (address == nullptr) {
        throw std::runtime_error(last_loader_error());
    }
    return address;
}

}  // namespace dikto::engines
