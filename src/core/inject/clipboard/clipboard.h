#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/platform/monotonic_clock.h"
#include "core/platform/system_clipboard.h"

namespace dikto {

inline constexpr double CLIPBOARD_COMMIT_TIMEOUT_S = 0.4;
inline constexpr double CLIPBOARD_STABLE_INTERVAL_S = 0.08;
inline constexpr double CLIPBOARD_POLL_INTERVAL_S = 0.01;
// How long a lent clipboard waits for the target application to fetch the pasted text.
inline constexpr double PASTE_FETCH_WAIT_S = 2.0;

// Sets the clipboard and waits until the new text has been seen there for a stable interval, so
// that a synthetic paste right after it pastes this text and not the previous selection.
bool prepare_clipboard_for_paste(const QString &text);

// The clipboard lent to one synthetic paste. GUI thread only: the event loop serves the clipboard.
class ClipboardLoan {
public:
    // Remembers the clipboard's text, puts this text there and runs the commit wait; false when
    // there is no clipboard or the new text never settled.
    bool lend(const QString &text);
    // After the paste keystroke: serves the clipboard for at most PASTE_FETCH_WAIT_S until the
    // target has fetched the text, then puts the earlier text back. When nothing fetched it the
    // text stays, since a late paste must still get it; there is nothing to put back when the
    // clipboard held no text.
    void give_back();

private:
    QString earlier_;
    QString lent_;
    // How often the lent text was handed out; shared with the clipboard's copy of it.
    std::shared_ptr<int> fetches_;
};

struct ClipboardCommitWait {
    // The clipboard's current text; absent when it cannot be read.
    std::function<std::optional<QString>()> read_clipboard;
    MonotonicClock clock;
    std::function<void(double seconds)> sleep;
    std::function<void()> pump_events;
};

// The commit wait itself, over the given clipboard, clock, sleep and event pump.
bool wait_for_clipboard_commit(const QString &text, const ClipboardCommitWait &wait);

}  // namespace dikto
