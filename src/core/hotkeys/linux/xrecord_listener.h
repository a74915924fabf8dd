// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <thread>

namespace dikto {

// Observes every key press and release of the X session through the RECORD extension (libXtst,
// opened at run time) on a thread of its own. It only watches: the keys still reach the focused
// window. Keys are named as the hotkey combos are written: a character key by its character in
// lower case, other keys by their lower-cased keysym name ("space", "f1"), and the modifiers
// reduced to ctrl, alt, shift and super, left and right alike.
class XRecordListener {
public:
    using KeyHandler = std::function<void(const QString &key)>;

    // Both handlers run on the listener thread.
    XRecordListener(KeyHandler on_press, KeyHandler on_release);
    ~XRecordListener();
    XRecordListener(const XRecordListener &) = delete;
    XRecordListener &operator=(const XRecordListener &) = delete;

    // Throws std::runtime_error when libX11 or libXtst cannot be loaded.
    static void load_libraries();

    // Connects to $DISPLAY and starts recording; throws std::runtime_error saying why not.
    void start();
    // Stops recording, waits for the thread and disconnects; harmless when not started.
    void stop();

private:
    struct Session;
    void listen();

    const KeyHandler on_press_;
    const KeyHandler on_release_;
    std::unique_ptr<Session> session_;
    std::thread thread_;
};

}  // namespace dikto
