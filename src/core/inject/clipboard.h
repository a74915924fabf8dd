#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace dikto {

inline constexpr double CLIPBOARD_COMMIT_TIMEOUT_S = 0.4;
inline constexpr double CLIPBOARD_STABLE_INTERVAL_S = 0.08;
inline constexpr double CLIPBOARD_POLL_INTERVAL_S = 0.01;

// Puts the text on the system clipboard at once; false when there is no clipboard.
bool set_clipboard(const QString &text);

// Sets the clipboard and waits until the new text has been seen there for a stable interval, so
// that a synthetic paste right after it pastes this text and not the previous selection.
bool prepare_clipboard_for_paste(const QString &text);

struct ClipboardCommitWait {
    // The clipboard's current text; absent when it cannot be read.
    std::function<std::optional<QString>()> read_clipboard;
    std::function<double()> clock;
    std::function<void(double seconds)> sleep;
    std::function<void()> pump_events;
};

// The commit wait itself, over the given clipboard, clock, sleep and event pump.
bool wait_for_clipboard_commit(const QString &text, const ClipboardCommitWait &wait);

}  // namespace dikto
