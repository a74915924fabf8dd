#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/inject/clipboard/clipboard_backend.h"
#include "core/inject/ladder/native_target_rung.h"
#include "core/inject/router/output_router.h"
#include "core/settings/settings_service.h"
#include "tests/core/inject/ladder/scripted_rung.h"
#include "tests/support/temp_home.h"

namespace dikto {
namespace {

using testing::ScriptedRung;

const BackendStatus READY = BackendStatus::ready(QStringLiteral("ok"));

// A paste rung for one captured window, as on Windows and macOS; it refuses to paste without a
// target, and its failures do not demote it.
class FakeNativeRung : public ScriptedRung, public NativeTargetRung {
public:
    explicit FakeNativeRung(QString id) : ScriptedRung(std::move(id), READY, {}, false) {}

    void capture_target() override { captured_ = QStringLiteral("window-%1").arg(++captures); }
    std::optional<QVariant> take_target() override { return std::exchange(captured_, {}); }
    void set_target(std::optional<QVariant> target) override { target_ = std::move(target); }
    void clear_target() override {
        ++clears;
        target_.reset();
    }
    bool inject(const QString &text) override {
        ++injects;
        last_text = text;
        targets_seen.push_back(target_ ? target_->toString() : QStringLiteral("none"));
        return target_.has_value() && paste_succeeds;
    }

    bool paste_succeeds = true;
    int captures = 0;
    int clears = 0;
    QStringList targets_seen;

private:
    std::optional<QVariant> captured_;
    std::optional<QVariant> target_;
};

enum class Typing { Absent, Ready, Unavailable };

struct Rungs {
    bool native = false;  // a native paste rung on top (Windows/macOS)
    bool native_pastes = true;
    Typing typing = Typing::Ready;  // a typing rung with the id "ydotool"
    bool clipboard = true;          // the real clipboard rung at the bottom, else one that fails
};

struct RouterCase {
    const char *label = "";
    PlatformKind platform = PlatformKind::Linux;
    const char *mode = "";
    bool external = false;        // the frozen context's flag
    bool own_window_now = false;  // dikto's window is active at delivery
    Rungs rungs;
    bool auto_paste = false;
    bool clipboard_prepared = false;
    DeliveryResult expected;
    QStringList delivered;  // "kind:backend" per emission
    QStringList notes;      // notification titles
    bool copied = false;    // the router (or a rung) put the text on the clipboard
    int typed = 0;          // deliveries attempted by the typing rung
};

class OutputRouterTest : public ::testing::Test {
protected:
    testing::TempHome home_;
};

TEST_F(OutputRouterTest, ModeAndTargetMatrix) {
    const auto mac = PlatformKind::MacOS, windows = PlatformKind::Windows;
    const RouterCase cases[] = {
        {.label = "in_app for another application",
         .mode = "in_app",
         .external = true,
         .expected = {.mode = "in-app", .append_to_editor = true, .external = true},
         .delivered = {"in-app:"}},
        {.label = "type for dikto's own window",
         .mode = "type",
         .own_window_now = true,
         .expected = {.mode = "in-app", .append_to_editor = true},
         .delivered = {"in-app:"}},
        {.label = "clipboard for dikto's own window",
         .mode = "clipboard",
         .own_window_now = true,
         .expected = {.mode = "in-app", .append_to_editor = true},
         .delivered = {"clipboard:", "in-app:"},
         .copied = true},
        {.label = "type on macOS for dikto's own window also copies",
         .platform = mac,
         .mode = "type",
         .own_window_now = true,
         .expected = {.mode = "in-app", .append_to_editor = true},
         .delivered = {"clipboard:", "in-app:"},
         .copied = true},
        {.label = "focus came back to dikto while transcribing",
         .mode = "type",
         .external = true,
         .own_window_now = true,
         .expected = {.mode = "clipboard-fallback", .fallback = true, .external = true},
         .delivered = {"clipboard-fallback:"},
         .notes = {"Text copied to clipboard"},
         .copied = true},
        {.label = "both with a working typing rung",
         .mode = "both",
         .external = true,
         .expected = {.mode = "type", .backend_id = "ydotool", .external = true},
         .delivered = {"clipboard:", "type:ydotool"},
         .copied = true,
         .typed = 1},
        {.label = "type with only the clipboard rung working",
         .mode = "type",
         .external = true,
         .rungs = {.typing = Typing::Unavailable},
         .expected =
             {.mode = "type", .backend_id = "clipboard", .fallback = true, .external = true},
         .delivered = {"type:clipboard"},
         .notes = {"Text copied to clipboard"},
         .copied = true},
        {.label = "type with nothing working",
         .mode = "type",
         .external = true,
         .rungs = {.typing = Typing::Unavailable, .clipboard = false},
         .expected = {.mode = "clipboard-fallback", .fallback = true, .external = true},
         .delivered = {"clipboard-fallback:"},
         .notes = {"Typing failed"},
         .copied = true},
        {.label = "clipboard for another application",
         .mode = "clipboard",
         .external = true,
         .expected = {.mode = "clipboard", .external = true},
         .delivered = {"clipboard:"},
         .copied = true},
        {.label = "clipboard already prepared by the shell",
         .mode = "clipboard",
         .external = true,
         .clipboard_prepared = true,
         .expected = {.mode = "clipboard", .external = true},
         .delivered = {"clipboard:"}},
        {.label = "Windows with automatic paste off",
         .platform = windows,
         .mode = "type",
         .external = true,
         .rungs = {.native = true, .typing = Typing::Absent},
         .expected = {.mode = "clipboard", .external = true},
         .delivered = {"clipboard:"},
         .notes = {"Text copied to clipboard"},
         .copied = true},
        {.label = "Windows pastes into the captured window",
         .platform = windows,
         .mode = "type",
         .external = true,
         .rungs = {.native = true, .typing = Typing::Absent},
         .auto_paste = true,
         .expected = {.mode = "type", .backend_id = "windows-paste", .external = true},
         .delivered = {"type:windows-paste"}},
        {.label = "macOS target no longer in front",
         .platform = mac,
         .mode = "type",
         .external = true,
         .rungs = {.native = true, .native_pastes = false, .typing = Typing::Absent},
         .auto_paste = true,
         .expected = {.mode = "clipboard-fallback", .fallback = true, .external = true},
         .delivered = {"clipboard-fallback:"},
         .notes = {"Text copied to clipboard"},
         .copied = true},
    };
    for (const auto &test_case : cases) {
        SCOPED_TRACE(test_case.label);
        SettingsService settings(home_.path() + QStringLiteral("/config.json"));
        settings.setOutputMode(QString::fromLatin1(test_case.mode));
        settings.setAutoPaste(test_case.auto_paste);

        InjectionLadder::Backends backends;
        std::shared_ptr<FakeNativeRung> native;
        if (test_case.rungs.native) {
            native = std::make_shared<FakeNativeRung>(test_case.platform == mac
                                                          ? QStringLiteral("macos-paste")
                                                          : QStringLiteral("windows-paste"));
            native->paste_succeeds = test_case.rungs.native_pastes;
            backends.push_back(native);
        }
        auto typing = std::make_shared<ScriptedRung>(
            "ydotool",
            test_case.rungs.typing == Typing::Ready ? READY : BackendStatus::unavailable("off"),
            std::deque<bool>{true});
        if (test_case.rungs.typing != Typing::Absent) {
            backends.push_back(typing);
        }
        QStringList notes;
        const NotifyFn notify = [&](const QString &title, const QString &) { notes << title; };
        if (test_case.rungs.clipboard) {
            backends.push_back(std::make_shared<ClipboardBackend>(notify));
        } else {
            backends.push_back(
                std::make_shared<ScriptedRung>("clipboard", READY, std::deque<bool>{false}));
        }
        InjectionLadder ladder(backends);
        ladder.probe_all();

        OutputRouter router(&settings, &ladder, notify, nullptr, test_case.platform);
        router.own_window_active = [&] { return !test_case.external; };
        const DeliveryContext context = router.captureExternalTarget();
        ASSERT_EQ(context.external, test_case.external);
        router.own_window_active = [&] { return test_case.own_window_now; };

        QGuiApplication::clipboard()->setText(QStringLiteral("older"));
        QSignalSpy delivered(&router, &OutputRouter::delivered);
        QSignalSpy editor(&router, &OutputRouter::editorReady);

        const DeliveryResult result =
            router.deliverFinal(QStringLiteral("hej då"), test_case.clipboard_prepared, context);

        EXPECT_EQ(result, test_case.expected);
        QStringList kinds;
        for (const auto &emission : delivered) {
            kinds << emission.at(0).toString() + ":" + emission.at(1).toString();
        }
        EXPECT_EQ(kinds, test_case.delivered);
        EXPECT_EQ(notes, test_case.notes);
        EXPECT_EQ(router.fallbackNotified, !test_case.notes.isEmpty());
        EXPECT_EQ(QGuiApplication::clipboard()->text() == QStringLiteral("hej då"),
                  test_case.copied);
        EXPECT_EQ(typing->injects, test_case.typed);
        EXPECT_EQ(editor.count(), result.append_to_editor ? 1 : 0);
    }
}

TEST_F(OutputRouterTest, TypingStoppedPartwayCopiesTheTextWithoutInvitingAPlainPaste) {
    SettingsService settings(home_.path() + QStringLiteral("/config.json"));
    auto typing = std::make_shared<ScriptedRung>("xdotool", READY, std::deque<bool>{false});
    typing->stops_partway = true;
    QStringList notes;
    const NotifyFn notify = [&](const QString &title, const QString &body) {
        notes << title << body;
    };
    auto clipboard = std::make_shared<ClipboardBackend>(notify);
    InjectionLadder ladder({typing, clipboard});
    ladder.probe_all();
    OutputRouter router(&settings, &ladder, notify, nullptr, PlatformKind::Linux);
    QGuiApplication::clipboard()->setText(QStringLiteral("older"));

    const DeliveryResult result =
        router.deliverFinal(QStringLiteral("a long text"), false, DeliveryContext{true, {}});

    EXPECT_EQ(result,
              (DeliveryResult{.mode = "clipboard-fallback", .fallback = true, .external = true}));
    EXPECT_EQ(notes, (QStringList{"Typing stopped partway",
                                  "Part of the text may already be in the window. The whole text "
                                  "is on the clipboard — check before pasting."}));
    EXPECT_TRUE(router.fallbackNotified);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a long text");
}

TEST_F(OutputRouterTest, EmptyTextDoesNothing) {
    SettingsService settings(home_.path() + QStringLiteral("/config.json"));
    InjectionLadder ladder({});
    OutputRouter router(&settings, &ladder);
    router.fallbackNotified = true;
    QSignalSpy delivered(&router, &OutputRouter::delivered);

    EXPECT_EQ(router.deliverFinal(QString()).mode, "empty");
    EXPECT_EQ(delivered.count(), 0);
    EXPECT_TRUE(router.fallbackNotified);
}

TEST_F(OutputRouterTest, DeliverWithoutContextAsksTheWindowNow) {
    SettingsService settings(home_.path() + QStringLiteral("/config.json"));
    InjectionLadder ladder({});
    OutputRouter router(&settings, &ladder);
    router.own_window_active = [] { return true; };
    QSignalSpy editor(&router, &OutputRouter::editorReady);

    router.deliver(QStringLiteral("text"));
    ASSERT_EQ(editor.count(), 1);
    EXPECT_EQ(editor.at(0).at(0).toString(), "text");

    router.own_window_active = []() -> bool { throw std::runtime_error("window gone"); };
    EXPECT_TRUE(router.deliverFinal(QStringLiteral("text")).external)
        << "a failing check means not active";
}

TEST_F(OutputRouterTest, EachRecordingKeepsItsOwnNativeTarget) {
    SettingsService settings(home_.path() + QStringLiteral("/config.json"));
    settings.setAutoPaste(true);
    auto native = std::make_shared<FakeNativeRung>(QStringLiteral("windows-paste"));
    InjectionLadder ladder({native});
    ladder.probe_all();
    OutputRouter router(&settings, &ladder, {}, nullptr, PlatformKind::Windows);

    const DeliveryContext first = router.captureExternalTarget();
    const DeliveryContext second = router.captureExternalTarget();
    ASSERT_EQ(first.native_targets.size(), 1u);
    EXPECT_EQ(first.native_targets[0].first, "windows-paste");

    router.deliverFinal(QStringLiteral("one"), false, first);
    router.deliverFinal(QStringLiteral("two"), false, second);
    router.deliverFinal(QStringLiteral("three"), false,
                        DeliveryContext{true, {{QStringLiteral("macos-paste"), QVariant(7)}}});

    EXPECT_EQ(native->targets_seen, (QStringList{"window-1", "window-2", "none"}));
    EXPECT_EQ(native->clears, 3) << "no target outlives its delivery";
}

TEST_F(OutputRouterTest, LinuxCapturesNoNativeTargets) {
    SettingsService settings(home_.path() + QStringLiteral("/config.json"));
    auto native = std::make_shared<FakeNativeRung>(QStringLiteral("windows-paste"));
    InjectionLadder ladder({native});
    OutputRouter router(&settings, &ladder, {}, nullptr, PlatformKind::Linux);

    EXPECT_EQ(router.captureExternalTarget(), (DeliveryContext{true, {}, {}}));
    EXPECT_EQ(native->captures, 0);
    EXPECT_FALSE(router.requestMacOSAccessibility());
}

TEST(PasteKeyTest, TheSettingOrTheWindowChoosesTheKeys) {
    struct Case {
        const char *setting;
        const char *window_class;
        PasteKeyChoice expected;
        const char *instruction;
    };
    const Case cases[] = {
        {"auto", "konsole", {PasteKey::CtrlShiftV, true}, "Paste with Ctrl+Shift+V."},
        {"auto", "Gnome-terminal", {PasteKey::CtrlShiftV, true}, "Paste with Ctrl+Shift+V."},
        {"auto", "kitty", {PasteKey::CtrlShiftV, true}, "Paste with Ctrl+Shift+V."},
        {"auto", "firefox", {PasteKey::CtrlV, true}, "Paste with Ctrl+V."},
        {"auto", "", {PasteKey::CtrlV, false}, "Paste with Ctrl+V (Ctrl+Shift+V in terminals)."},
        {"ctrl+v", "konsole", {PasteKey::CtrlV, true}, "Paste with Ctrl+V."},
        {"ctrl+shift+v", "", {PasteKey::CtrlShiftV, true}, "Paste with Ctrl+Shift+V."},
        {"shift+insert", "firefox", {PasteKey::ShiftInsert, true}, "Paste with Shift+Insert."},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::string(test.setting) + " / " + test.window_class);
        const PasteKeyChoice choice = choose_paste_key(test.setting, test.window_class);
        EXPECT_EQ(choice, test.expected);
        EXPECT_EQ(paste_instruction(choice), test.instruction);
    }
}

// The window that had the focus at the stop decides the keys, and the notification after a
// clipboard fallback names them.
TEST_F(OutputRouterTest, ACapturedTerminalWindowGetsTheTerminalsPasteKeys) {
    SettingsService settings(home_.path() + QStringLiteral("/config.json"));
    auto typing = std::make_shared<ScriptedRung>("xdotool", READY, std::deque<bool>{false});
    QStringList notes;
    const NotifyFn notify = [&](const QString &title, const QString &body) {
        notes << title << body;
    };
    InjectionLadder ladder({typing, std::make_shared<ClipboardBackend>(notify)});
    ladder.probe_all();
    OutputRouter router(&settings, &ladder, notify, nullptr, PlatformKind::Linux);
    router.focused_window_class = [] { return QStringLiteral("konsole"); };

    const DeliveryContext context = router.captureExternalTarget();
    EXPECT_EQ(context.window_class, "konsole");
    router.focused_window_class = [] { return QStringLiteral("firefox"); };
    router.deliverFinal(QStringLiteral("ls -la"), false, context);

    EXPECT_EQ(typing->last_paste_key, (PasteKeyChoice{PasteKey::CtrlShiftV, true}));
    EXPECT_EQ(notes, (QStringList{"Text copied to clipboard", "Paste with Ctrl+Shift+V."}));
}

}  // namespace
}  // namespace dikto
