// SPDX-License-Identifier: MIT
#include "core/hotkeys/windows/win32_hotkey_messages.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace dikto {
namespace {

std::string last_error_text() {
    const DWORD code = GetLastError();
    char *buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
    std::string text = length > 0 && buffer != nullptr ? std::string(buffer, length)
                                                       : "error " + std::to_string(code);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

class Win32HotkeyMessages : public HotkeyMessageLayer {
public:
    unsigned long current_thread_id() override { return GetCurrentThreadId(); }

    void create_message_queue() override {
        MSG message{};
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    }

    bool register_hotkey(int id, unsigned modifiers, unsigned virtual_key) override {
        return RegisterHotKey(nullptr, id, modifiers, virtual_key) != FALSE;
    }

    void unregister_hotkey(int id) override { UnregisterHotKey(nullptr, id); }

    Message next_message() override {
        MSG message{};
        const BOOL result = GetMessageW(&message, nullptr, 0, 0);
        if (result == -1) {
            throw std::runtime_error(last_error_text());
        }
        return {static_cast<int>(result), message.message,
                static_cast<std::uintptr_t>(message.wParam),
                static_cast<std::int64_t>(message.lParam)};
    }

    void post_quit(unsigned long thread_id) override {
        PostThreadMessageW(static_cast<DWORD>(thread_id), WM_QUIT, 0, 0);
    }
};

}  // namespace

std::shared_ptr<HotkeyMessageLayer> win32_hotkey_messages() {
    return std::make_shared<Win32HotkeyMessages>();
}

}  // namespace dikto
