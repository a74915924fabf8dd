// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/inject/clipboard/clipboard_backend.h"
#include "core/inject/ladder/injection_ladder.h"
#include "core/inject/linux/remote_desktop_backend.h"
#include "tests/support/app_process.h"
#include "tests/support/fake_commands.h"
#include "tests/support/scoped_env.h"
#include "tests/support/session_bus.h"

namespace dikto {
namespace {

using Key = std::pair<int, uint>;  // keysym, 1 pressed or 0 released

std::vector<Key> taps(const std::vector<int> &keysyms) {
    std::vector<Key> keys;
    for (const int keysym : keysyms) {
        keys.push_back({keysym, 1});
        keys.push_back({keysym, 0});
    }
    return keys;
}

constexpr int CONTROL_L = 0xffe3;
const std::vector<Key> CTRL_V = {{CONTROL_L, 1}, {'v', 1}, {'v', 0}, {CONTROL_L, 0}};

// The rung against a stand-in portal on a private bus, which the test steers and inspects
// through a connection of its own (another bus name than the rung's).
class PortalKeyboardRungTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_.set("XDG_SESSION_TYPE", "wayland");
        ASSERT_TRUE(bus_.running());
        QProcessEnvironment environment = testing::child_environment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address());
        portal_.setProcessEnvironment(environment);
        portal_.start(QStringLiteral("/usr/bin/python3"),
                      {qEnvironmentVariable("DIKTO_SOURCE_DIR") +
                       QStringLiteral("/tests/support/fake_remote_desktop_portal.py")});
        ASSERT_TRUE(portal_.waitForReadyRead(10000)) << "the fake portal did not start";
        ASSERT_TRUE(control_.isConnected());
    }

    void TearDown() override {
        portal_.kill();
        portal_.waitForFinished();
        QDBusConnection::disconnectFromBus(QStringLiteral("rung"));
        QDBusConnection::disconnectFromBus(QStringLiteral("control"));
    }

    QDBusMessage control(const QString &method, const QVariantList &arguments = {}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                           QStringLiteral("/org/freedesktop/portal/desktop"),
                                           QStringLiteral("org.dikto.test.FakePortal"), method);
        call.setArguments(arguments);
        return control_.call(call);
    }

    std::vector<Key> take_keys() {
        const QDBusArgument list =
            control(QStringLiteral("TakeKeys")).arguments().value(0).value<QDBusArgument>();
        std::vector<Key> keys;
        list.beginArray();
        while (!list.atEnd()) {
            Key key;
            list.beginStructure();
            list >> key.first >> key.second;
            list.endStructure();
            keys.push_back(key);
        }
        list.endArray();
        return keys;
    }

    uint starts() { return control(QStringLiteral("Counts")).arguments().value(0).toUInt(); }
    uint closes() { return control(QStringLiteral("Counts")).arguments().value(1).toUInt(); }

    // Lets the rung's connection take in what the portal has sent.
    static void settle() {
        testing::wait_until([] { return false; }, std::chrono::milliseconds(300));
    }

    testing::ScopedEnv env_;
    testing::SessionBus bus_;
    QProcess portal_;
    QDBusConnection rung_bus_ =
        QDBusConnection::connectToBus(bus_.address(), QStringLiteral("rung"));
    QDBusConnection control_ =
        QDBusConnection::connectToBus(bus_.address(), QStringLiteral("control"));
};

TEST_F(PortalKeyboardRungTest, AsciiIsTypedKeyByKeyThroughOneSessionKeptAcrossDeliveries) {
    RemoteDesktopBackend rung(rung_bus_);
    EXPECT_EQ(rung.probe().state, "ready");
    EXPECT_EQ(starts(), 0u) << "probing must not ask the desktop for control";

    EXPECT_TRUE(rung.inject(QStringLiteral("Hi, 'you'!\n\tok")));
    EXPECT_EQ(take_keys(),
              taps({'H', 'i', ',', ' ', '\'', 'y', 'o', 'u', '\'', '!', 0xff0d, 0xff09, 'o', 'k'}));
    EXPECT_TRUE(rung.inject(QStringLiteral("~`|\\{}")));
    EXPECT_EQ(take_keys(), taps({'~', '`', '|', '\\', '{', '}'}));
    EXPECT_EQ(starts(), 1u);
}

TEST_F(PortalKeyboardRungTest, TextBeyondAsciiIsPastedWholeWithCtrlVOfTheSameSession) {
    const QTemporaryDir no_programs;
    env_.set("PATH", no_programs.path().toUtf8());
    RemoteDesktopBackend rung(rung_bus_);
    for (const QString &text : {QStringLiteral("Smörgås och kaffe"), QStringLiteral("done ✓"),
                                QStringLiteral("line\r\nbreak")}) {
        EXPECT_TRUE(rung.inject(text));
        EXPECT_EQ(take_keys(), CTRL_V) << "no character of the text may be typed";
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    }
}

// wl-copy and wl-paste standing in for the real ones, over a selection kept in a file. A
// --paste-once selection is fetched by the target 0.3 s after it was set, which ends it, unless
// the file "no-fetch" exists.
class FakeWaylandClipboard {
public:
    FakeWaylandClipboard() {
        const QString dir = state_.path();
        commands_.add(QStringLiteral("wl-copy"),
                      QStringLiteral("echo \"$*\" >>'%1/calls'\n"
                                     "once=no\n"
                                     "[ \"$1\" = --paste-once ] && { once=yes; shift; }\n"
                                     "[ \"$1\" = -- ] && shift\n"
                                     "printf %s \"$1\" >'%1/selection'\n"
                                     "if [ $once = yes ]; then\n"
                                     "  (sleep 0.3; [ -f '%1/no-fetch' ] || rm -f '%1/selection') &\n"
                                     "fi\n")
                          .arg(dir));
        commands_.add(QStringLiteral("wl-paste"),
                      QStringLiteral("[ -f '%1/selection' ] || exit 1\n"
                                     "if [ \"$1\" = --list-types ]; then echo text/plain; "
                                     "else cat '%1/selection'; fi\n")
                          .arg(dir));
    }

    QString path() const { return commands_.path(); }
    void set_selection(const QString &text) { write(QStringLiteral("selection"), text); }
    void refuse_fetching() { write(QStringLiteral("no-fetch"), {}); }
    QString selection() const { return testing::read_text_file(file(QStringLiteral("selection"))); }
    QStringList calls() const {
        return testing::read_text_file(file(QStringLiteral("calls"))).split('\n', Qt::SkipEmptyParts);
    }

private:
    QString file(const QString &name) const { return state_.filePath(name); }
    void write(const QString &name, const QString &text) {
        QFile out(file(name));
        out.open(QIODevice::WriteOnly);
        out.write(text.toUtf8());
    }

    QTemporaryDir state_;
    testing::FakeCommands commands_;
};

// On Wayland the text goes to the clipboard through wl-copy; the user's earlier text comes back
// once the target has fetched the paste, and only then.
TEST_F(PortalKeyboardRungTest, OnWaylandWlCopyLendsTheClipboardForOnePasteAndGivesItBack) {
    struct Case {
        const char *name;
        const char *earlier;  // null: the clipboard held nothing
        bool target_fetches;
        QStringList calls;
        QString selection_after;
    };
    const QString text = QStringLiteral("-n déjà ✓");
    const Case cases[] = {
        {"earlier text, fetched", "copied earlier", true,
         {QStringLiteral("--paste-once -- ") + text, QStringLiteral("-- copied earlier")},
         QStringLiteral("copied earlier")},
        {"nothing earlier", nullptr, true, {QStringLiteral("-- ") + text}, text},
        {"earlier text, never fetched", "copied earlier", false,
         {QStringLiteral("--paste-once -- ") + text}, text},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        FakeWaylandClipboard clipboard;
        env_.set("PATH", clipboard.path().toUtf8() + ":/usr/bin:/bin");
        if (test.earlier != nullptr)
            clipboard.set_selection(QString::fromUtf8(test.earlier));
        if (!test.target_fetches)
            clipboard.refuse_fetching();
        RemoteDesktopBackend rung(rung_bus_);

        EXPECT_TRUE(rung.inject(text));

        EXPECT_EQ(take_keys(), CTRL_V);
        EXPECT_EQ(clipboard.calls(), test.calls);
        EXPECT_EQ(clipboard.selection(), test.selection_after);
    }
}

TEST_F(PortalKeyboardRungTest, PasteKeysFollowTheDeliveryAndEveryModifierIsReleased) {
    const QTemporaryDir no_programs;
    env_.set("PATH", no_programs.path().toUtf8());
    RemoteDesktopBackend rung(rung_bus_);
    struct Case {
        PasteKey key;
        std::vector<Key> keys;
    };
    constexpr int SHIFT_L = 0xffe1;
    const Case cases[] = {
        {PasteKey::CtrlShiftV,
         {{CONTROL_L, 1}, {SHIFT_L, 1}, {'v', 1}, {'v', 0}, {SHIFT_L, 0}, {CONTROL_L, 0}}},
        {PasteKey::ShiftInsert, {{SHIFT_L, 1}, {0xff63, 1}, {0xff63, 0}, {SHIFT_L, 0}}},
    };
    for (const Case &test : cases) {
        rung.paste_key = {test.key, true};
        EXPECT_TRUE(rung.inject(QStringLiteral("Smörgås")));
        EXPECT_EQ(take_keys(), test.keys);
    }
}

TEST_F(PortalKeyboardRungTest, RefusedStartFallsToTheClipboardUntilAReprobe) {
    for (const uint refusal : {1u, 2u}) {
        control(QStringLiteral("SetStartAnswer"), {refusal});
        QStringList notes;
        auto rung = std::make_shared<RemoteDesktopBackend>(rung_bus_);
        InjectionLadder ladder(
            {rung, std::make_shared<ClipboardBackend>(
                       [&](const QString &title, const QString &) { notes << title; })});
        ladder.probe_all();

        EXPECT_EQ(ladder.inject(QStringLiteral("plain words")).backend_id, "clipboard");
        EXPECT_EQ(notes, QStringList{"Text copied to clipboard"});
        EXPECT_EQ(rung->status.state, "unavailable");
        EXPECT_EQ(rung->status.fix_hint, PORTAL_CONSENT_HINT);
        EXPECT_TRUE(take_keys().empty());

        control(QStringLiteral("SetStartAnswer"), {0u});
        ladder.probe_all();
        EXPECT_EQ(ladder.inject(QStringLiteral("ok")).backend_id, "portal-keyboard");
        EXPECT_EQ(take_keys(), taps({'o', 'k'})) << "refusal " << refusal;
    }
}

TEST_F(PortalKeyboardRungTest, SessionClosedByTheDesktopFallsToTheClipboardUntilAReprobe) {
    QStringList notes;
    auto rung = std::make_shared<RemoteDesktopBackend>(rung_bus_);
    InjectionLadder ladder(
        {rung, std::make_shared<ClipboardBackend>(
                   [&](const QString &title, const QString &) { notes << title; })});
    ladder.probe_all();
    ASSERT_EQ(ladder.inject(QStringLiteral("a")).backend_id, "portal-keyboard");

    control(QStringLiteral("CloseSession"));
    settle();
    EXPECT_EQ(ladder.inject(QStringLiteral("b")).backend_id, "clipboard");
    EXPECT_EQ(notes, QStringList{"Text copied to clipboard"});
    EXPECT_EQ(rung->status.fix_hint, PORTAL_CONSENT_HINT);
    EXPECT_EQ(starts(), 1u) << "the desktop must not be asked again before a re-probe";

    ladder.probe_all();
    EXPECT_EQ(ladder.inject(QStringLiteral("c")).backend_id, "portal-keyboard");
    EXPECT_EQ(starts(), 2u);
    EXPECT_EQ(take_keys(), taps({'a', 'c'}));
}

TEST_F(PortalKeyboardRungTest, TypingCutOffPartwayKeepsTheTextFromLowerRungs) {
    const struct {
        uint keys_taken;
        bool stopped_partway;
    } cases[] = {{0, false}, {4, true}};
    for (const auto &cut : cases) {
        QStringList notes;
        auto rung = std::make_shared<RemoteDesktopBackend>(rung_bus_);
        InjectionLadder ladder(
            {rung, std::make_shared<ClipboardBackend>(
                       [&](const QString &title, const QString &) { notes << title; })});
        ladder.probe_all();
        control(QStringLiteral("RefuseKeysAfter"), {cut.keys_taken});

        const InjectionResult result = ladder.inject(QStringLiteral("abcdef"));
        EXPECT_EQ(result.stopped_partway, cut.stopped_partway) << cut.keys_taken;
        EXPECT_EQ(result.delivered, !cut.stopped_partway) << cut.keys_taken;
        EXPECT_EQ(notes.size(), cut.stopped_partway ? 0 : 1) << cut.keys_taken;
        take_keys();
    }
}

TEST_F(PortalKeyboardRungTest, ClosedSignalsFromAnyoneButThePortalAreIgnored) {
    RemoteDesktopBackend rung(rung_bus_);
    ASSERT_TRUE(rung.inject(QStringLiteral("a")));
    const QString session = control(QStringLiteral("SessionPath")).arguments().value(0).toString();
    ASSERT_FALSE(session.isEmpty());
    const QString iface = QStringLiteral("org.freedesktop.portal.Session");
    control_.send(QDBusMessage::createSignal(session, iface, QStringLiteral("Closed"))
                  << QVariantMap{});
    control_.send(QDBusMessage::createTargetedSignal(rung_bus_.baseService(), session, iface,
                                                     QStringLiteral("Closed"))
                  << QVariantMap{});
    settle();

    EXPECT_TRUE(rung.inject(QStringLiteral("b")));
    EXPECT_EQ(take_keys(), taps({'a', 'b'}));
    EXPECT_EQ(starts(), 1u);
}

TEST_F(PortalKeyboardRungTest, SessionIsClosedWhenTheRungGoesAway) {
    {
        RemoteDesktopBackend rung(rung_bus_);
        ASSERT_TRUE(rung.inject(QStringLiteral("a")));
    }
    EXPECT_TRUE(testing::wait_until([&] { return closes() == 1; }));
}

TEST_F(PortalKeyboardRungTest, ProbeNamesWhyTheRungCannotServe) {
    struct Case {
        QByteArray session;
        bool portal_running;
        BackendStatus expected;
    };
    const Case cases[] = {
        {"x11", true, BackendStatus::unavailable("X11 session (xdotool types there)")},
        {"tty", true, BackendStatus::unavailable("not a Wayland session")},
        {"wayland", false,
         BackendStatus::unavailable(
             "the desktop portal offers no RemoteDesktop interface",
             "KDE Plasma and GNOME offer it; on wlroots desktops use ydotool or the clipboard.")},
    };
    for (const Case &probe_case : cases) {
        env_.set("XDG_SESSION_TYPE", probe_case.session);
        if (!probe_case.portal_running) {
            portal_.kill();
            portal_.waitForFinished();
        }
        EXPECT_EQ(RemoteDesktopBackend(rung_bus_).probe(), probe_case.expected)
            << probe_case.session.constData();
    }
}

}  // namespace
}  // namespace dikto
