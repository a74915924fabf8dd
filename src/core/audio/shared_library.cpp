#include "core/audio/shared_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace dikto::audio {

std::unique_ptr<SharedLibrary> SharedLibrary::open(const std::vector<std::string> &names) {
    std::string reasons;
    for (const std::string &name : names) {
        // RTLD_LOCAL keeps the library's symbols from clashing with anything else loaded later.
        if (void *handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, name));
        }
        const char *error = dlerror();
        if (!reasons.empty()) {
            reasons += "; ";
        }
        reasons += error != nullptr ? error : name + ": cannot be loaded";
    }
    throw std::runtime_error(reasons.empty() ? std::string("no library name given") : reasons);
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle_);
}

void *SharedLibrary::address(const char *symbol) const {
    dlerror();
    void *found = dlsym(handle_, symbol);
    if (found == nullptr) {
        throw std::runtime_error(name_ + " lacks the function " + symbol);
    }
    return found;
}

}  // namespace dikto::audio
