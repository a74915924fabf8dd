// SPDX-License-Identifier: MIT
#include "core/inject/windows/win32_foreground_input.h"

#include <windows.h>

#include <string>

namespace dikto {
namespace {

inline constexpr DWORD INPUT_KEYBOARD_TYPE = 1;
inline constexpr DWORD KEYEVENTF_KEYUP_FLAG = 2;

class Win32ForegroundInput : public ForegroundInputLayer {
public:
    std::optional<std::string> unavailable_reason() override {
        if (GetModuleHandleW(L"user32.dll") != nullptr || LoadLibraryW(L"user32.dll") != nullptr) {
            return std::nullopt;
        }
        return "user32.dll could not be loaded (error " + std::to_string(GetLastError()) + ")";
    }

    std::uintptr_t foreground_window() override {
        return reinterpret_cast<std::uintptr_t>(GetForegroundWindow());
    }

    std::uint32_t window_process_id(std::uintptr_t window) override {
        DWORD process_id = 0;
        GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &process_id);
        return process_id;
    }

    std::uint32_t own_process_id() override { return GetCurrentProcessId(); }

    unsigned send_keys(const std::vector<KeyStroke> &keys) override {
        std::vector<INPUT> inputs(keys.size());
        for (std::size_t index = 0; index < keys.size(); ++index) {
            INPUT &input = inputs[index];
            input.type = INPUT_KEYBOARD_TYPE;
            input.ki.wVk = static_cast<WORD>(keys[index].virtual_key);
            input.ki.wScan = 0;
            input.ki.dwFlags = keys[index].key_up ? KEYEVENTF_KEYUP_FLAG : 0;
            input.ki.time = 0;
            input.ki.dwExtraInfo = 0;
        }
        return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }
};

}  // namespace

std::shared_ptr<ForegroundInputLayer> win32_foreground_input() {
    return std::make_shared<Win32ForegroundInput>();
}

}  // namespace dikto
