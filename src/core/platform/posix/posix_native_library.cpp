// SPDX-License-Identifier: MIT
#include "core/platform/native_library.h"

#include <dlfcn.h>

namespace dikto::platform::native_library {

void *open(const std::string &name, std::string &error) {
    void *handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char *reason = dlerror();
        error = reason != nullptr ? reason : name + ": cannot be loaded";
    }
    return handle;
}

void *find_loaded(const std::string &name) {
    return dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
}

void close(void *handle) {
    dlclose(handle);
}

void *symbol(void *handle, const char *name) {
    dlerror();
    return dlsym(handle, name);
}

}  // namespace dikto::platform::native_library
