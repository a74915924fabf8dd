// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "core/hotkeys/windows/windows_hotkey_backend.h"
#include "tests/core/hotkeys/backend_status_printer.h"
#include "tests/support/app_process.h"

namespace dikto {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t lparam(unsigned modifiers, unsigned key) {
    return static_cast<std::int64_t>(modifiers) | (static_cast<std::int64_t>(key) << 16);
}

// A message queue whose hot keys and messages the test decides. Thread-safe: the listener calls
// it from its thread while the test pushes messages from the GUI thread.
class ScriptedMessages : public HotkeyMessageLayer {
public:
    unsigned long current_thread_id() override {
        std::unique_lock lock(mutex_);
        woke_.wait(lock, [this] { return !hold_thread_; });
        return 4242;
    }
    void create_message_queue() override {
        if (queue_fails) {
            throw std::runtime_error("the queue could not be made");
        }
    }
    bool register_hotkey(int id, unsigned modifiers, unsigned virtual_key) override {
        const std::lock_guard lock(mutex_);
        registrations.push_back({id, modifiers, virtual_key});
        registered_ = !chord_taken;
        return registered_;
    }
    void unregister_hotkey(int) override {
        const std::lock_guard lock(mutex_);
        registered_ = false;
        ++unregistrations;
    }
    Message next_message() override {
        std::unique_lock lock(mutex_);
        woke_.wait(lock, [this] { return !queue_.empty(); });
        const Message message = queue_.front();
        queue_.pop_front();
        return message;
    }
    void post_quit(unsigned long thread_id) override {
        EXPECT_EQ(thread_id, 4242u);
        post({0, WM_QUIT_MESSAGE, 0, 0});
    }

    void post(const Message &message) {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(message);
        }
        woke_.notify_all();
    }
    void hot_key(std::int64_t lparam_value, std::uintptr_t id = DIKTO_HOTKEY_ID) {
        post({1, WM_HOTKEY_MESSAGE, id, lparam_value});
    }
    void hold_thread(bool hold) {
        {
            const std::lock_guard lock(mutex_);
            hold_thread_ = hold;
        }
        woke_.notify_all();
    }
    bool registered() {
        const std::lock_guard lock(mutex_);
        return registered_;
    }

    struct Registration {
        int id;
        unsigned modifiers;
        unsigned virtual_key;
        bool operator==(const Registration &) const = default;
    };
    std::vector<Registration> registrations;
    int unregistrations = 0;
    bool chord_taken = false;
    bool queue_fails = false;

private:
    // Guards the queue and every flag the two threads share.
    std::mutex mutex_;
    std::condition_variable woke_;
    std::deque<Message> queue_;
    bool hold_thread_ = false;
    bool registered_ = false;
};

TEST(WindowsComboTest, ParsesModifiersAndOneKey) {
    struct Case {
        const char *combo;
        std::optional<WindowsChord> chord;
    };
    const Case cases[] = {
        {"ctrl+alt+d", WindowsChord{3, 68}},
        {"Ctrl+Alt+D", WindowsChord{3, 68}},
        {" Ctrl + Shift + Space ", WindowsChord{6, 32}},
        {"control+win+7", WindowsChord{10, 55}},
        {"super+alt+return", WindowsChord{9, 13}},
        {"shift++esc", WindowsChord{4, 27}},
        {"ctrl+tab", WindowsChord{2, 9}},
        {"d", std::nullopt},
        {"ctrl+alt", std::nullopt},
        {"ctrl+f5", std::nullopt},
        {"ctrl+alt+d+e", std::nullopt},
        {"ctrl+é", std::nullopt},
    };
    for (const Case &test_case : cases) {
        EXPECT_EQ(parse_windows_combo(QString::fromUtf8(test_case.combo)), test_case.chord)
            << test_case.combo;
    }
}

TEST(WindowsComboTest, HotKeyMessageMustReportExactlyTheChord) {
    EXPECT_TRUE(hotkey_message_matches(lparam(3, 68), 3, 68));
    EXPECT_FALSE(hotkey_message_matches(lparam(7, 68), 3, 68)) << "Shift held as well";
    EXPECT_FALSE(hotkey_message_matches(lparam(3, 69), 3, 68));
    EXPECT_TRUE(hotkey_message_matches(lparam(3 | MOD_NOREPEAT_BIT, 68), 3, 68))
        << "bits above the four modifiers do not count";
}

class WindowsHotkeyBackendTest : public ::testing::Test {
protected:
    std::unique_ptr<WindowsHotkeyBackend> backend(
        const QString &combo = QStringLiteral("ctrl+alt+d")) {
        auto made = std::make_unique<WindowsHotkeyBackend>(combo, messages_, PlatformKind::Windows);
        QObject::connect(made.get(), &HotkeyBackend::toggleRequested, [this] { ++toggles_; });
        return made;
    }

    std::shared_ptr<ScriptedMessages> messages_ = std::make_shared<ScriptedMessages>();
    std::atomic<int> toggles_ = 0;
};

TEST_F(WindowsHotkeyBackendTest, ProbeNamesPlatformAndCombo) {
    EXPECT_EQ(
        WindowsHotkeyBackend(QStringLiteral("ctrl+alt+d"), messages_, PlatformKind::Linux).probe(),
        BackendStatus::unavailable("Windows-only backend"));
    EXPECT_EQ(backend()->probe(), BackendStatus::ready("native global shortcut ctrl+alt+d"));

    for (const char *combo : {"d", "ctrl+f5", "ctrl+alt+d+e"}) {
        auto unsupported = backend(QString::fromLatin1(combo));
        EXPECT_EQ(
            unsupported->probe(),
            BackendStatus::unavailable(QStringLiteral("unsupported global shortcut: %1").arg(combo),
                                       "Use modifiers plus one key, for example Ctrl+Alt+D."));
        EXPECT_FALSE(unsupported->start());
    }
    EXPECT_TRUE(messages_->registrations.empty()) << "no thread for a combo that cannot register";
}

TEST_F(WindowsHotkeyBackendTest, RegistersWithoutRepeatAndTogglesOncePerMatchingMessage) {
    auto running = backend(QStringLiteral("Ctrl+Alt+D"));
    ASSERT_TRUE(running->start());
    EXPECT_EQ(running->status(), BackendStatus::ready("active: Ctrl+Alt+D"));
    ASSERT_EQ(messages_->registrations.size(), 1u);
    EXPECT_EQ(messages_->registrations[0],
              (ScriptedMessages::Registration{DIKTO_HOTKEY_ID, 3 | MOD_NOREPEAT_BIT, 68}));

    messages_->hot_key(lparam(3, 68));
    messages_->hot_key(lparam(7, 68));                             // Ctrl+Alt+Shift+D
    messages_->hot_key(lparam(3, 68), DIKTO_HOTKEY_ID + 1);        // someone else's hot key
    messages_->post({1, 0x0100, DIKTO_HOTKEY_ID, lparam(3, 68)});  // not a hot-key message
    messages_->hot_key(lparam(3, 68));
    EXPECT_TRUE(testing::wait_until([this] { return toggles_ == 2; }, 5s));

    EXPECT_TRUE(running->start()) << "already running";
    EXPECT_EQ(messages_->registrations.size(), 1u) << "not registered again";

    running->stop();
    EXPECT_FALSE(messages_->registered());
    EXPECT_EQ(messages_->unregistrations, 1);
    running->stop();
    EXPECT_EQ(toggles_, 2);
}

TEST_F(WindowsHotkeyBackendTest, FailuresToStartSayWhyAndNameTheConflictHint) {
    const QString hint =
        QStringLiteral("Choose another shortcut if another application already uses Ctrl+Alt+D.");

    messages_->chord_taken = true;
    auto taken = backend(QStringLiteral("ctrl+shift+space"));
    EXPECT_FALSE(taken->start());
    EXPECT_EQ(taken->status(),
              BackendStatus::unavailable(
                  "ctrl+shift+space is already registered by another application", hint));
    EXPECT_EQ(messages_->unregistrations, 0) << "nothing to unregister";

    messages_->chord_taken = false;
    messages_->queue_fails = true;
    auto broken = backend();
    EXPECT_FALSE(broken->start());
    EXPECT_EQ(broken->status(), BackendStatus::unavailable(
                                    "Windows hotkey failed: the queue could not be made", hint));

    messages_->queue_fails = false;
    messages_->hold_thread(true);
    auto silent = backend();
    EXPECT_FALSE(silent->start());
    EXPECT_EQ(silent->status(),
              BackendStatus::unavailable("Windows hotkey thread did not start", hint));
    messages_->hold_thread(false);
    messages_->post({0, WM_QUIT_MESSAGE, 0, 0});  // the late thread registers, then quits
}

}  // namespace
}  // namespace dikto
