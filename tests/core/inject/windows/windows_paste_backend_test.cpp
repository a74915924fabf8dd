// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/inject/clipboard/clipboard_backend.h"
#include "core/inject/router/output_router.h"
#include "core/inject/windows/windows_paste_backend.h"
#include "core/settings/settings_service.h"
#include "tests/support/temp_home.h"

namespace dikto {
namespace {

constexpr quint32 DIKTO_PROCESS = 100;
constexpr std::uintptr_t EDITOR_WINDOW = 0x7FFF'0000'1234;  // needs the full pointer width
constexpr quint32 EDITOR_PROCESS = 200;

// The desktop as the test arranges it: which window of which process is in front.
class ScriptedDesktop : public ForegroundInputLayer {
public:
    std::optional<std::string> unavailable_reason() override { return missing_user32; }
    std::uintptr_t foreground_window() override {
        if (foreground_fails) {
            throw std::runtime_error("access denied");
        }
        return window;
    }
    std::uint32_t window_process_id(std::uintptr_t asked) override {
        return asked == window ? process : 0;
    }
    std::uint32_t own_process_id() override { return DIKTO_PROCESS; }
    unsigned send_keys(const std::vector<KeyStroke> &keys) override {
        sent.push_back(keys);
        return std::min<unsigned>(static_cast<unsigned>(keys.size()), inserted_limit);
    }

    void bring_to_front(std::uintptr_t front_window, std::uint32_t front_process) {
        window = front_window;
        process = front_process;
    }

    std::uintptr_t window = EDITOR_WINDOW;
    std::uint32_t process = EDITOR_PROCESS;
    std::optional<std::string> missing_user32;
    bool foreground_fails = false;
    unsigned inserted_limit = 4;
    std::vector<std::vector<KeyStroke>> sent;
};

class WindowsPasteBackendTest : public ::testing::Test {
protected:
    WindowsPasteBackend rung() {
        return WindowsPasteBackend(desktop_, PlatformKind::Windows, [this](const QString &text) {
            clipboard_.push_back(text);
            return clipboard_works_;
        });
    }

    std::shared_ptr<ScriptedDesktop> desktop_ = std::make_shared<ScriptedDesktop>();
    QStringList clipboard_;
    bool clipboard_works_ = true;
};

TEST_F(WindowsPasteBackendTest, ProbeNamesThePlatformAndTheLibrary) {
    EXPECT_EQ(WindowsPasteBackend(desktop_, PlatformKind::Linux).probe(),
              BackendStatus::unavailable("Windows-only backend"));
    EXPECT_EQ(rung().probe(), BackendStatus::ready("captures foreground window then sends Ctrl+V"));
    desktop_->missing_user32 = "user32.dll could not be loaded (error 126)";
    EXPECT_EQ(rung().probe(),
              BackendStatus::unavailable(
                  "Win32 input unavailable: user32.dll could not be loaded (error 126)"));
    EXPECT_FALSE(rung().should_demote_on_failure());
}

TEST_F(WindowsPasteBackendTest, PastesCtrlVOnlyIntoTheSameWindowOfTheSameProcess) {
    struct Case {
        const char *name;
        std::function<void(ScriptedDesktop &)> at_stop;      // before the capture
        std::function<void(ScriptedDesktop &)> at_delivery;  // before the paste
        bool pasted;
    };
    const std::vector<Case> cases = {
        {"same window, same process", [](ScriptedDesktop &) {}, [](ScriptedDesktop &) {}, true},
        {"dikto's own window in front at the stop",
         [](ScriptedDesktop &desktop) { desktop.bring_to_front(0x55, DIKTO_PROCESS); },
         [](ScriptedDesktop &) {}, false},
        {"the user switched to another window", [](ScriptedDesktop &) {},
         [](ScriptedDesktop &desktop) { desktop.bring_to_front(0x99, EDITOR_PROCESS); }, false},
        {"the same handle now belongs to another process", [](ScriptedDesktop &) {},
         [](ScriptedDesktop &desktop) { desktop.bring_to_front(EDITOR_WINDOW, 300); }, false},
        {"dikto came to the front", [](ScriptedDesktop &) {},
         [](ScriptedDesktop &desktop) { desktop.bring_to_front(0x55, DIKTO_PROCESS); }, false},
        {"no window in front at the stop",
         [](ScriptedDesktop &desktop) { desktop.bring_to_front(0, 0); }, [](ScriptedDesktop &) {},
         false},
        {"the foreground cannot be read at delivery", [](ScriptedDesktop &) {},
         [](ScriptedDesktop &desktop) { desktop.foreground_fails = true; }, false},
        {"SendInput inserts only three events", [](ScriptedDesktop &) {},
         [](ScriptedDesktop &desktop) { desktop.inserted_limit = 3; }, false},
    };
    for (const Case &test_case : cases) {
        desktop_ = std::make_shared<ScriptedDesktop>();
        WindowsPasteBackend paste = rung();
        test_case.at_stop(*desktop_);
        paste.capture_target();
        const auto target = paste.take_target();
        desktop_->bring_to_front(EDITOR_WINDOW, EDITOR_PROCESS);
        test_case.at_delivery(*desktop_);
        paste.set_target(target);
        EXPECT_EQ(paste.inject(QStringLiteral("hello")), test_case.pasted) << test_case.name;
        EXPECT_EQ(paste.probe().state, "ready") << test_case.name;
    }
    ASSERT_FALSE(desktop_->sent.empty());
    EXPECT_EQ(
        desktop_->sent.back(),
        (std::vector<KeyStroke>{
            {VK_CONTROL_KEY, false}, {VK_V_KEY, false}, {VK_V_KEY, true}, {VK_CONTROL_KEY, true}}));
}

TEST_F(WindowsPasteBackendTest, OneTargetServesOneDeliveryAndNeedsTheClipboard) {
    WindowsPasteBackend paste = rung();
    paste.capture_target();
    const auto target = paste.take_target();
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->value<WindowsPasteTarget>(),
              (WindowsPasteTarget{EDITOR_WINDOW, EDITOR_PROCESS}));
    EXPECT_FALSE(paste.take_target().has_value()) << "taking detaches it";

    paste.set_target(target);
    EXPECT_TRUE(paste.inject(QStringLiteral("first")));
    EXPECT_FALSE(paste.inject(QStringLiteral("second"))) << "the target was used up";

    clipboard_works_ = false;
    paste.set_target(target);
    EXPECT_FALSE(paste.inject(QStringLiteral("third")));
    EXPECT_EQ(desktop_->sent.size(), 1u) << "no keystroke without the text on the clipboard";
    EXPECT_EQ(clipboard_, (QStringList{"first", "third"}));

    paste.set_target(QVariant(7));
    EXPECT_FALSE(paste.inject(QStringLiteral("fourth"))) << "a target of another kind is none";
}

class WindowsDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_.setAutoPaste(true);
        QGuiApplication::clipboard()->clear();
        router_.own_window_active = [this] { return dikto_active_; };
    }

    testing::TempHome home_;
    SettingsService settings_;
    std::shared_ptr<ScriptedDesktop> desktop_ = std::make_shared<ScriptedDesktop>();
    InjectionLadder ladder_{
        {std::make_shared<WindowsPasteBackend>(desktop_, PlatformKind::Windows,
                                               [](const QString &) { return true; }),
         std::make_shared<ClipboardBackend>(
             [this](const QString &title, const QString &) { notes_.append(title); })}};
    QStringList notes_;
    bool dikto_active_ = false;
    OutputRouter router_{&settings_, &ladder_,
                         [this](const QString &title, const QString &) { notes_.append(title); },
                         nullptr, PlatformKind::Windows};
};

TEST_F(WindowsDeliveryTest, EachRecordingPastesOnlyIntoItsOwnWindow) {
    OutputRouter &delivering = router_;
    const DeliveryContext first = delivering.captureExternalTarget();
    desktop_->bring_to_front(0x99, 300);
    const DeliveryContext second = delivering.captureExternalTarget();

    const DeliveryResult for_second = delivering.deliverFinal(QStringLiteral("two"), false, second);
    EXPECT_EQ(for_second.mode, "type");
    EXPECT_EQ(for_second.backend_id, "windows-paste");
    EXPECT_TRUE(notes_.isEmpty());

    const DeliveryResult for_first = delivering.deliverFinal(QStringLiteral("one"), false, first);
    EXPECT_EQ(for_first.mode, "clipboard-fallback") << "the first window is no longer in front";
    EXPECT_TRUE(for_first.fallback);
    EXPECT_TRUE(delivering.fallbackNotified);
    EXPECT_EQ(notes_, (QStringList{"Text copied to clipboard"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "one");
    EXPECT_EQ(desktop_->sent.size(), 1u) << "only the second recording sent keys";
}

TEST_F(WindowsDeliveryTest, RecordingStoppedInDiktoIsNeverPastedAnywhere) {
    OutputRouter &delivering = router_;
    desktop_->bring_to_front(0x55, DIKTO_PROCESS);
    dikto_active_ = false;  // the window check missed it; the process check does not
    const DeliveryContext context = delivering.captureExternalTarget();
    EXPECT_TRUE(context.native_targets.empty());

    desktop_->bring_to_front(EDITOR_WINDOW, EDITOR_PROCESS);
    const DeliveryResult result = delivering.deliverFinal(QStringLiteral("text"), false, context);
    EXPECT_EQ(result.mode, "clipboard-fallback");
    EXPECT_TRUE(desktop_->sent.empty());
    EXPECT_EQ(notes_, (QStringList{"Text copied to clipboard"}));
}

}  // namespace
}  // namespace dikto
