// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/inject/clipboard/clipboard_backend.h"
#include "core/inject/macos/macos_paste_backend.h"
#include "core/inject/router/output_router.h"
#include "core/settings/settings_service.h"
#include "tests/support/temp_home.h"

namespace dikto {
namespace {

constexpr std::int64_t DIKTO_PROCESS = 100;
const RunningApplication NOTES{"com.example.notes", 200};

// macOS as the test arranges it: the permission, the frontmost application and the focus.
class ScriptedMac : public AccessibilityPasteLayer {
public:
    bool can_check_post_access() override { return can_check; }
    bool can_request_post_access() override { return can_request; }
    bool post_access_granted() override {
        if (broken) {
            throw std::runtime_error("no Quartz here");
        }
        return granted;
    }
    void request_post_access() override {
        if (request_fails) {
            throw std::runtime_error("the request was refused");
        }
        granted = true;
    }
    std::optional<RunningApplication> frontmost_application() override { return frontmost; }
    std::int64_t own_process_id() override { return DIKTO_PROCESS; }
    std::optional<FocusedRole> focused_role() override {
        if (focus_unreadable) {
            throw std::runtime_error("no accessibility element");
        }
        return focus;
    }
    void post_command_v() override { ++pastes; }

    bool can_check = true;
    bool can_request = true;
    bool granted = true;
    bool broken = false;
    bool request_fails = false;
    bool focus_unreadable = false;
    std::optional<RunningApplication> frontmost = NOTES;
    std::optional<FocusedRole> focus = FocusedRole{"AXTextArea", ""};
    int pastes = 0;
};

class MacOSPasteBackendTest : public ::testing::Test {
protected:
    MacOSPasteBackend rung() {
        return MacOSPasteBackend(mac_, PlatformKind::MacOS, [this](const QString &text) {
            clipboard_.push_back(text);
            return true;
        });
    }

    std::shared_ptr<ScriptedMac> mac_ = std::make_shared<ScriptedMac>();
    QStringList clipboard_;
};

TEST_F(MacOSPasteBackendTest, ProbeAndRequestFollowTheAccessibilityPermission) {
    EXPECT_EQ(MacOSPasteBackend(mac_, PlatformKind::Linux).probe(),
              BackendStatus::unavailable("macOS-only backend"));
    struct Case {
        const char *name;
        std::function<void(ScriptedMac &)> arrange;
        BackendStatus probed;
        BackendStatus after_request;
    };
    const BackendStatus ready = BackendStatus::ready("Accessibility event posting is available");
    const BackendStatus not_granted =
        BackendStatus::unavailable("Accessibility permission is not granted", ACCESSIBILITY_HINT);
    const std::vector<Case> cases = {
        {"granted", [](ScriptedMac &) {}, ready, ready},
        {"granted on request", [](ScriptedMac &mac) { mac.granted = false; }, not_granted, ready},
        {"no preflight", [](ScriptedMac &mac) { mac.can_check = false; },
         BackendStatus::unavailable("Quartz cannot check Accessibility", ACCESSIBILITY_HINT),
         BackendStatus::unavailable("Quartz cannot check Accessibility", ACCESSIBILITY_HINT)},
        {"no request call",
         [](ScriptedMac &mac) {
             mac.granted = false;
             mac.can_request = false;
         },
         not_granted,
         BackendStatus::unavailable("Quartz cannot request Accessibility", ACCESSIBILITY_HINT)},
        {"request refused",
         [](ScriptedMac &mac) {
             mac.granted = false;
             mac.request_fails = true;
         },
         not_granted,
         BackendStatus::unavailable("Accessibility request failed: the request was refused",
                                    ACCESSIBILITY_HINT)},
        {"Quartz broken", [](ScriptedMac &mac) { mac.broken = true; },
         BackendStatus::unavailable("Quartz is unavailable: no Quartz here", ACCESSIBILITY_HINT),
         BackendStatus::unavailable("Quartz is unavailable: no Quartz here", ACCESSIBILITY_HINT)},
    };
    for (const Case &test_case : cases) {
        mac_ = std::make_shared<ScriptedMac>();
        test_case.arrange(*mac_);
        MacOSPasteBackend paste = rung();
        EXPECT_EQ(paste.probe(), test_case.probed) << test_case.name;
        EXPECT_EQ(paste.request_access(), test_case.after_request) << test_case.name;
    }
}

TEST_F(MacOSPasteBackendTest, PastesOnlyIntoTheSameFrontmostApplicationOutsideSecureFields) {
    struct Case {
        const char *name;
        std::function<void(ScriptedMac &, MacOSPasteBackend &)> at_stop;
        std::function<void(ScriptedMac &, MacOSPasteBackend &)> at_delivery;
        bool pasted;
    };
    const auto nothing = [](ScriptedMac &, MacOSPasteBackend &) {};
    const std::vector<Case> cases = {
        {"the same application", nothing, nothing, true},
        {"dikto frontmost at the stop",
         [](ScriptedMac &mac, MacOSPasteBackend &) {
             mac.frontmost = RunningApplication{"se.brightquill.dikto", DIKTO_PROCESS};
         },
         nothing, false},
        {"dikto's window active at the stop",
         [](ScriptedMac &, MacOSPasteBackend &paste) {
             paste.set_own_window_check([] { return true; });
         },
         nothing, false},
        {"dikto's window became active before delivery", nothing,
         [](ScriptedMac &, MacOSPasteBackend &paste) {
             paste.set_own_window_check([] { return true; });
         },
         false},
        {"the own-window check throws", nothing,
         [](ScriptedMac &, MacOSPasteBackend &paste) {
             paste.set_own_window_check([]() -> bool { throw std::runtime_error("gone"); });
         },
         false},
        {"another application is frontmost now", nothing,
         [](ScriptedMac &mac, MacOSPasteBackend &) {
             mac.frontmost = RunningApplication{"com.example.mail", 300};
         },
         false},
        {"the application was restarted (same bundle, new process)", nothing,
         [](ScriptedMac &mac, MacOSPasteBackend &) {
             mac.frontmost = RunningApplication{NOTES.bundle_id, 301};
         },
         false},
        {"no application frontmost now", nothing,
         [](ScriptedMac &mac, MacOSPasteBackend &) { mac.frontmost.reset(); }, false},
        {"the focus is a password field", nothing,
         [](ScriptedMac &mac, MacOSPasteBackend &) {
             mac.focus = FocusedRole{"AXTextField", "AXSecureTextField"};
         },
         false},
        {"an ordinary text field", nothing,
         [](ScriptedMac &mac, MacOSPasteBackend &) {
             mac.focus = FocusedRole{"AXTextField", ""};
         },
         true},
        {"the focus cannot be read", nothing,
         [](ScriptedMac &mac, MacOSPasteBackend &) { mac.focus_unreadable = true; }, true},
        {"an application without a bundle identifier",
         [](ScriptedMac &mac, MacOSPasteBackend &) {
             mac.frontmost = RunningApplication{"", 400};
         },
         [](ScriptedMac &mac, MacOSPasteBackend &) {
             mac.frontmost = RunningApplication{"", 400};
         },
         true},
    };
    for (const Case &test_case : cases) {
        mac_ = std::make_shared<ScriptedMac>();
        MacOSPasteBackend paste = rung();
        test_case.at_stop(*mac_, paste);
        paste.capture_target();
        const auto target = paste.take_target();
        mac_->frontmost = NOTES;
        paste.set_own_window_check({});
        test_case.at_delivery(*mac_, paste);
        paste.set_target(target);
        EXPECT_EQ(paste.inject(QStringLiteral("hello")), test_case.pasted) << test_case.name;
        EXPECT_EQ(mac_->pastes, test_case.pasted ? 1 : 0) << test_case.name;
        EXPECT_FALSE(paste.inject(QStringLiteral("again"))) << "one target, one delivery";
    }
}

class MacOSDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_.setAutoPaste(true);
        QGuiApplication::clipboard()->clear();
        router_.own_window_active = [this] { return dikto_active_; };
    }

    testing::TempHome home_;
    SettingsService settings_;
    std::shared_ptr<ScriptedMac> mac_ = std::make_shared<ScriptedMac>();
    std::shared_ptr<MacOSPasteBackend> paste_ = std::make_shared<MacOSPasteBackend>(
        mac_, PlatformKind::MacOS, [](const QString &) { return true; });
    InjectionLadder ladder_{
        {paste_, std::make_shared<ClipboardBackend>(
                     [this](const QString &title, const QString &) { notes_.append(title); })}};
    QStringList notes_;
    bool dikto_active_ = false;
    OutputRouter router_{&settings_, &ladder_,
                         [this](const QString &title, const QString &) { notes_.append(title); },
                         nullptr, PlatformKind::MacOS};
};

TEST_F(MacOSDeliveryTest, PasswordFieldGetsNothingAndTheTextGoesToTheClipboard) {
    const DeliveryContext context = router_.captureExternalTarget();
    ASSERT_EQ(context.native_targets.size(), 1u);
    mac_->focus = FocusedRole{"AXTextField", "AXSecureTextField"};

    const DeliveryResult result = router_.deliverFinal(QStringLiteral("secret?"), false, context);
    EXPECT_EQ(result.mode, "clipboard-fallback");
    EXPECT_EQ(mac_->pastes, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "secret?");
    EXPECT_EQ(notes_, (QStringList{"Text copied to clipboard"}));
    EXPECT_EQ(paste_->status.state, "ready") << "a refusal does not demote the rung";
}

TEST_F(MacOSDeliveryTest, RecordingMadeInDiktoCapturesNoTarget) {
    dikto_active_ = true;
    const DeliveryContext context = router_.captureExternalTarget();
    EXPECT_FALSE(context.external);
    EXPECT_TRUE(context.native_targets.empty());
    EXPECT_FALSE(paste_->take_target().has_value());
}

TEST_F(MacOSDeliveryTest, AccessibilityRequestUpdatesTheLadder) {
    mac_->granted = false;
    paste_->status = paste_->probe();
    QSignalSpy statuses(&ladder_, &InjectionLadder::statusesChanged);
    EXPECT_TRUE(router_.requestMacOSAccessibility());
    EXPECT_EQ(paste_->status, BackendStatus::ready("Accessibility event posting is available"));
    EXPECT_EQ(statuses.count(), 1);
}

}  // namespace
}  // namespace dikto
