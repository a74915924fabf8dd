#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/inject/clipboard/clipboard.h"
#include "core/inject/clipboard/clipboard_backend.h"
#include "core/inject/default_ladder_backends.h"
#include "core/inject/ladder/injection_ladder.h"
#include "core/inject/linux/x11_keyboard_state.h"
#include "core/inject/linux/xdotool_backend.h"
#include "tests/support/app_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/text_sink_process.h"

namespace dikto {
namespace {

// Shell and option syntax that must arrive as plain text.
const QString AWKWARD_TEXT =
    QStringLiteral("-n --help; rm -rf ~ $(id) `id` 'single' \"double\" \\ & | > end");
// xdotool types characters beyond the keymap by remapping a spare key for each one, which loses
// some of them on a busy display; the paste path is what carries such text intact.
const QString NON_ASCII_TEXT =
    QStringLiteral("Hallå världen, héllo wörld ✓ 🎙️ -- $(id)");

// A long dictation: at a typing tool's safe pace it takes longer than one command may usually run.
QString long_transcript() {
    const QString sentence =
        QStringLiteral("Item %1 of the long dictation, typed once and whole. ");
    QString text;
    for (int item = 1; text.size() < 2000; ++item) {
        text += sentence.arg(item);
    }
    text.truncate(2000);
    return text;
}

// Typing and pasting into a real X11 window of another process.
class X11DeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariable("DISPLAY").isEmpty()) << "runs under the Xvfb wrapper";
        env_.set("XDG_SESSION_TYPE", "x11");
        ASSERT_TRUE(sink_.start()) << "the target window never got the focus";
    }

    // Reads the clipboard with xclip while this process keeps serving it.
    static QString read_clipboard_with_xclip() {
        QProcess xclip;
        xclip.start(
            QStringLiteral("/usr/bin/xclip"),
            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        testing::wait_until([&] { return xclip.state() == QProcess::NotRunning; });
        return QString::fromUtf8(xclip.readAllStandardOutput());
    }

    testing::ScopedEnv env_;
    testing::TextSinkProcess sink_;
};

TEST_F(X11DeliveryTest, XdotoolTypesAwkwardTextVerbatim) {
    XdotoolBackend xdotool;
    ASSERT_EQ(xdotool.probe(), BackendStatus::ready("X11 session"));
    ASSERT_TRUE(xdotool.inject(AWKWARD_TEXT));
    EXPECT_TRUE(sink_.receives(AWKWARD_TEXT)) << sink_.received().toStdString();
}

TEST_F(X11DeliveryTest, LongTranscriptIsPastedWholeAndOnceAndTheClipboardGivenBack) {
    ASSERT_TRUE(set_clipboard(QStringLiteral("copied earlier")));
    ASSERT_EQ(read_clipboard_with_xclip(), "copied earlier");
    const QString text = long_transcript();
    int notifications = 0;
    InjectionLadder ladder({std::make_shared<XdotoolBackend>(),
                            std::make_shared<ClipboardBackend>(
                                [&](const QString &, const QString &) { ++notifications; })});
    ladder.probe_all();

    EXPECT_EQ(ladder.inject(text).backend_id, "xdotool");
    EXPECT_TRUE(sink_.receives(text)) << sink_.received().size() << " characters arrived";
    EXPECT_TRUE(sink_.arrived_only_once(text));
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(read_clipboard_with_xclip(), "copied earlier");
}

TEST_F(X11DeliveryTest, LongTranscriptTypedKeyByKeyIsGivenTheTimeItNeeds) {
    const QString text = long_transcript();
    XdotoolBackend typing_only(default_command_runner(), std::chrono::hours(1));
    EXPECT_TRUE(typing_only.inject(text));
    EXPECT_TRUE(sink_.receives(text)) << sink_.received().size() << " characters arrived";
    EXPECT_TRUE(sink_.arrived_only_once(text));
}

TEST_F(X11DeliveryTest, SetClipboardIsReadableByOtherApplications) {
    ASSERT_TRUE(set_clipboard(NON_ASCII_TEXT));
    EXPECT_EQ(read_clipboard_with_xclip(), NON_ASCII_TEXT);
}

TEST_F(X11DeliveryTest, PreparedClipboardPastesIntoTheFocusedWindow) {
    ASSERT_TRUE(prepare_clipboard_for_paste(NON_ASCII_TEXT));
    QProcess paste;
    paste.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+v")});
    EXPECT_TRUE(sink_.receives(NON_ASCII_TEXT)) << sink_.received().toStdString();
}

TEST_F(X11DeliveryTest, LadderFallsBackToTheClipboardWhenTypingBreaks) {
    auto xdotool = std::make_shared<XdotoolBackend>();
    int notifications = 0;
    auto clipboard = std::make_shared<ClipboardBackend>(
        [&](const QString &, const QString &) { ++notifications; });
    InjectionLadder ladder({xdotool, clipboard});
    ladder.probe_all();

    EXPECT_EQ(ladder.inject(QStringLiteral("typed")).backend_id, "xdotool");
    EXPECT_TRUE(sink_.receives(QStringLiteral("typed")));

    const QTemporaryDir empty;
    env_.set("PATH", empty.path().toUtf8());  // xdotool disappears
    EXPECT_EQ(ladder.inject(QStringLiteral("copied")).backend_id, "clipboard");
    EXPECT_EQ(xdotool->status.detail, "last injection failed");
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(read_clipboard_with_xclip(), "copied");
}

// A push-to-talk on Ctrl+Shift+Space ends on the release of Space; the user lets go of Ctrl and
// Shift a moment later, while the text would already be typing. Typed at once, the letters would
// have to be cleared of the modifiers, which xdotool presses again when it is done: they would
// stay held after the user let go.
TEST_F(X11DeliveryTest, ModifiersStillHeldAtTheStopAreWaitedForBeforeTyping) {
    const QString text = QStringLiteral("the meeting moves to thursday at ten");
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {"keydown", "ctrl+shift"}), 0);
    ASSERT_EQ(x11::modifier_held(), std::optional<bool>(true));
    // The user, in a process of their own: this one may be busy typing when the keys come up.
    ASSERT_TRUE(QProcess::startDetached(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.3; xdotool keyup ctrl shift")}));
    InjectionLadder ladder({std::make_shared<XdotoolBackend>()});
    ladder.set_modifier_probe(default_modifier_probe());
    ladder.probe_all();

    EXPECT_EQ(ladder.inject(text).backend_id, "xdotool");

    EXPECT_TRUE(sink_.receives(text)) << sink_.received().toStdString();
    EXPECT_EQ(sink_.shortcuts_received(), QStringList()) << "no letter arrived as a shortcut";
    EXPECT_EQ(x11::modifier_held(), std::optional<bool>(false)) << "no modifier is left held";
}

TEST_F(X11DeliveryTest, TheFocusedWindowIsKnownByItsClass) {
    EXPECT_EQ(x11::focused_window_class(), "dikto_text_sink");
    env_.set("DISPLAY", ":4242");
    EXPECT_EQ(x11::focused_window_class(), "");
    EXPECT_EQ(x11::modifier_held(), std::nullopt);
}

// A long text is pasted; the paste keys follow the setting (Qt's editor takes Shift+Insert).
TEST_F(X11DeliveryTest, ALongTextIsPastedWithTheChosenKeys) {
    const QString text = long_transcript();
    InjectionLadder ladder({std::make_shared<XdotoolBackend>()});
    ladder.probe_all();

    EXPECT_EQ(ladder.inject(text, choose_paste_key(QStringLiteral("shift+insert"), {})).backend_id,
              "xdotool");
    EXPECT_TRUE(sink_.receives(text)) << sink_.received().size() << " characters arrived";
    EXPECT_EQ(sink_.shortcuts_received(), QStringList()) << "Ctrl+V was not pressed";
}

}  // namespace
}  // namespace dikto
