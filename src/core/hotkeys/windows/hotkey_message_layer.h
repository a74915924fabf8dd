// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace dikto {

inline constexpr unsigned WM_HOTKEY_MESSAGE = 0x0312;
inline constexpr unsigned WM_QUIT_MESSAGE = 18;
inline constexpr int DIKTO_HOTKEY_ID = 17481;
inline constexpr unsigned MOD_NOREPEAT_BIT = 0x4000;

// The calling thread's Windows message queue and its global hot keys, as the Windows hotkey
// backend needs them; tests script it. Every call except post_quit is made on the listener thread.
// A failing call other than register_hotkey throws std::runtime_error with the system's text.
class HotkeyMessageLayer {
public:
    struct Message {
        int result = 0;  // GetMessageW's answer: positive for a message, 0 for WM_QUIT, -1 error
        unsigned id = 0;
        std::uintptr_t wparam = 0;
        std::int64_t lparam = 0;
    };

    virtual ~HotkeyMessageLayer() = default;

    virtual unsigned long current_thread_id() = 0;
    // Gives the calling thread its message queue before anything is posted to it.
    virtual void create_message_queue() = 0;
    // For the calling thread, no window; false when the chord is taken.
    virtual bool register_hotkey(int id, unsigned modifiers, unsigned virtual_key) = 0;
    // Errors are ignored.
    virtual void unregister_hotkey(int id) = 0;
    // Waits for the next message of the calling thread's queue.
    virtual Message next_message() = 0;
    // Posts WM_QUIT to the thread; errors are ignored.
    virtual void post_quit(unsigned long thread_id) = 0;
};

}  // namespace dikto
