// SPDX-License-Identifier: MIT
#include "core/platform/native_library.h"

#include <windows.h>

namespace dikto::platform::native_library {
namespace {

std::wstring widened(const std::string &utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
    }
    wide.resize(wide.size() - 1);
    return wide;
}

}  // namespace

void *open(const std::string &name, std::string &error) {
    HMODULE module = LoadLibraryExW(widened(name).c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DEFAULT_DIRS |
                                        LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR);
    if (module == nullptr) {
        error = name + ": cannot be loaded (Windows error " + std::to_string(GetLastError()) + ")";
    }
    return reinterpret_cast<void *>(module);
}

void *find_loaded(const std::string &name) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(0, widened(name).c_str(), &module)) {
        return nullptr;
    }
    return reinterpret_cast<void *>(module);
}

void close(void *handle) {
    FreeLibrary(reinterpret_cast<HMODULE>(handle));
}

void *symbol(void *handle, const char *name) {
    return reinterpret_cast<void *>(GetProcAddress(reinterpret_cast<HMODULE>(handle), name));
}

}  // namespace dikto::platform::native_library
