#include <gtest/gtest.h>

#include <vector>

#include "core/inject/clipboard/clipboard.h"

namespace dikto {
namespace {

// A clipboard that shows one scripted text per look (the last one repeats), on a fake clock that
// only the wait's sleep moves forward.
struct ScriptedClipboard {
    std::vector<std::optional<QString>> looks;
    std::size_t next = 0;
    double now = 0.0;

    ClipboardCommitWait wait() {
        ClipboardCommitWait wait;
        wait.read_clipboard = [this] {
            const auto look = looks[std::min(next, looks.size() - 1)];
            ++next;
            return look;
        };
        wait.clock = [this] { return now; };
        wait.sleep = [this](double seconds) { now += seconds; };
        wait.pump_events = [] {};
        return wait;
    }
};

TEST(ClipboardCommitWaitTest, SucceedsOnceTheTextHasStayedForTheStableInterval) {
    ScriptedClipboard clipboard{{QString("old"), QString("new")}};
    EXPECT_TRUE(wait_for_clipboard_commit("new", clipboard.wait()));
    EXPECT_NEAR(clipboard.now, 0.01 + CLIPBOARD_STABLE_INTERVAL_S, 1e-9);
}

TEST(ClipboardCommitWaitTest, AFlickerBackToTheOldTextRestartsTheInterval) {
    ScriptedClipboard clipboard{{QString("new"), QString("new"), QString("old"), QString("new")}};
    EXPECT_TRUE(wait_for_clipboard_commit("new", clipboard.wait()));
    // Stable from the fourth look at 0.03 s on; without the restart it would end at 0.08 s.
    EXPECT_GE(clipboard.now, 0.03 + CLIPBOARD_STABLE_INTERVAL_S - 1e-9);
    EXPECT_LE(clipboard.now, 0.03 + CLIPBOARD_STABLE_INTERVAL_S + CLIPBOARD_POLL_INTERVAL_S);
}

TEST(ClipboardCommitWaitTest, FailsWhenTheTextNeverArrives) {
    ScriptedClipboard clipboard{{QString("old")}};
    EXPECT_FALSE(wait_for_clipboard_commit("new", clipboard.wait()));
    EXPECT_GE(clipboard.now, CLIPBOARD_COMMIT_TIMEOUT_S - 1e-9);
    EXPECT_LT(clipboard.now, CLIPBOARD_COMMIT_TIMEOUT_S + CLIPBOARD_POLL_INTERVAL_S);
}

TEST(ClipboardCommitWaitTest, FailsAtOnceWhenTheClipboardCannotBeRead) {
    ScriptedClipboard clipboard{{std::nullopt}};
    EXPECT_FALSE(wait_for_clipboard_commit("new", clipboard.wait()));
    EXPECT_EQ(clipboard.now, 0.0);
}

}  // namespace
}  // namespace dikto
