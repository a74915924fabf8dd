// SPDX-License-Identifier: MIT
#include "core/platform/thread_name.h"

#if defined(_WIN32)
#include <windows.h>

#include <string>
#elif defined(__linux__) || defined(__APPLE__)
#include <pthread.h>
#endif

namespace dikto {

void name_this_thread([[maybe_unused]] const char *name) {
#if defined(_WIN32)
    // SetThreadDescription came with Windows 10 1607; looked up so that older systems still start.
    using SetDescription = HRESULT(WINAPI *)(HANDLE, PCWSTR);
    static const auto set_description = reinterpret_cast<SetDescription>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
    if (set_description != nullptr) {
        // Thread names are plain ASCII here, so widening each byte is enough.
        const std::string narrow(name);
        const std::wstring wide(narrow.begin(), narrow.end());
        set_description(GetCurrentThread(), wide.c_str());
    }
#elif defined(__linux__)
    pthread_setname_np(pthread_self(), name);
#elif defined(__APPLE__)
    pthread_setname_np(name);
#endif
}

}  // namespace dikto
