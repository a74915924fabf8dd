#include <unistd.h>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/inject/clipboard/clipboard_backend.h"
#include "core/inject/default_ladder_backends.h"
#include "core/inject/ladder/injection_ladder.h"
#include "core/inject/linux/ibus_backend.h"
#include "core/inject/linux/wtype_backend.h"
#include "core/inject/linux/xdotool_backend.h"
#include "core/inject/linux/ydotool_backend.h"
#include "tests/core/inject/ladder/scripted_rung.h"
#include "tests/support/scoped_env.h"

namespace dikto {
namespace {

// Records every command and answers with a fixed outcome.
struct RecordingRunner : CommandRunner {
    explicit RecordingRunner(CommandOutcome outcome = CommandOutcome::succeeded)
        : outcome(outcome) {}
    CommandOutcome run(const QString &program, const QStringList &arguments,
                       std::chrono::milliseconds time_limit) override {
        calls.push_back(QStringList{program} + arguments);
        time_limits.push_back(time_limit);
        return outcome;
    }
    std::optional<QByteArray> output_of(const QString &program, const QStringList &arguments,
                                        std::chrono::milliseconds time_limit) override {
        if (run(program, arguments, time_limit) != CommandOutcome::succeeded) {
            return std::nullopt;
        }
        return QByteArray();
    }
    CommandOutcome outcome;
    std::vector<QStringList> calls;
    std::vector<std::chrono::milliseconds> time_limits;
};

// Long enough to type the longest text of these tests.
constexpr std::chrono::milliseconds UNLIMITED_TYPING{std::chrono::hours(1)};

// A PATH holding only the named programs, as executables that do nothing.
class FakePath {
public:
    explicit FakePath(testing::ScopedEnv &env, const QStringList &programs) {
        for (const QString &program : programs) {
            QFile file(dir_.filePath(program));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nexit 0\n");
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        env.set("PATH", dir_.path().toUtf8());
    }

private:
    QTemporaryDir dir_;
};

struct ProbeCase {
    const char *label;
    QByteArray session;  // XDG_SESSION_TYPE; empty = unset
    QByteArray display;  // DISPLAY; empty = unset
    QStringList installed;
    BackendStatus wtype;
    BackendStatus xdotool;
};

TEST(LinuxRungsTest, WtypeAndXdotoolProbesFollowSessionDisplayAndPath) {
    const auto unavailable = BackendStatus::unavailable;
    const ProbeCase cases[] = {
        {"wayland with both tools",
         "wayland",
         ":0",
         {"wtype", "xdotool"},
         BackendStatus::degraded("works on wlroots compositors only (not KWin/Mutter)"),
         unavailable("Wayland session (xdotool is X11-only)", {})},
        {"Wayland in capitals",
         "Wayland",
         "",
         {"wtype"},
         BackendStatus::degraded("works on wlroots compositors only (not KWin/Mutter)"),
         unavailable("Wayland session (xdotool is X11-only)", {})},
        {"wayland without wtype",
         "wayland",
         "",
         {},
         unavailable("wtype is not installed", "Install the wtype package."),
         unavailable("Wayland session (xdotool is X11-only)", {})},
        {"x11 with xdotool",
         "x11",
         ":0",
         {"xdotool"},
         unavailable("not a Wayland session", {}),
         BackendStatus::ready("X11 session")},
        {"no session type, display set",
         "",
         ":0",
         {"xdotool", "wtype"},
         unavailable("not a Wayland session", {}),
         BackendStatus::ready("X11 session")},
        {"x11 without display",
         "x11",
         "",
         {"xdotool"},
         unavailable("not a Wayland session", {}),
         unavailable("no X11 display", {})},
        {"x11 without xdotool",
         "x11",
         ":0",
         {},
         unavailable("not a Wayland session", {}),
         unavailable("xdotool is not installed", "Install the xdotool package.")},
    };
    for (const auto &test_case : cases) {
        testing::ScopedEnv env;
        test_case.session.isEmpty() ? env.unset("XDG_SESSION_TYPE")
                                    : env.set("XDG_SESSION_TYPE", test_case.session);
        test_case.display.isEmpty() ? env.unset("DISPLAY") : env.set("DISPLAY", test_case.display);
        FakePath path(env, test_case.installed);

        EXPECT_EQ(WtypeBackend().probe(), test_case.wtype) << test_case.label;
        EXPECT_EQ(XdotoolBackend().probe(), test_case.xdotool) << test_case.label;
    }
}

TEST(LinuxRungsTest, YdotoolProbeLooksForTheProgramAndTheDaemonSocket) {
    testing::ScopedEnv env;
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("ydotool.sock"));
    env.set("YDOTOOL_SOCKET", socket.toUtf8());
    {
        FakePath path(env, {});
        EXPECT_EQ(
            YdotoolBackend().probe(),
            BackendStatus::unavailable("ydotool is not installed", "Install the ydotool package."));
    }
    FakePath path(env, {"ydotool"});
    EXPECT_EQ(YdotoolBackend().probe().detail, "ydotoold is not running");
    QFile(socket).open(QIODevice::WriteOnly);
    EXPECT_EQ(YdotoolBackend().probe(), BackendStatus::ready("ydotoold socket present"));
}

TEST(LinuxRungsTest, EmptyYdotoolSocketVariableMeansTheDefaultPath) {
    testing::ScopedEnv env;
    env.set("YDOTOOL_SOCKET", "");
    EXPECT_EQ(YdotoolBackend::socket_path(),
              QStringLiteral("/run/user/%1/.ydotool_socket").arg(getuid()));
}

TEST(LinuxRungsTest, RealYdotoolWithoutItsDaemonIsUnavailableAndFailsToDeliver) {
    testing::ScopedEnv env;
    QTemporaryDir dir;
    env.set("YDOTOOL_SOCKET", dir.filePath(QStringLiteral("missing.sock")).toUtf8());
    YdotoolBackend ydotool;
    const BackendStatus status = ydotool.probe();
    EXPECT_EQ(status.detail, "ydotoold is not running");
    EXPECT_EQ(status.fix_hint,
              "Enable it: systemctl --user enable --now ydotool.service (or start "
              "ydotoold manually).");
}

TEST(LinuxRungsTest, IBusNeverOffersItself) {
    testing::ScopedEnv env;
    FakePath path(env, {"ibus"});
    IBusBackend ibus;
    EXPECT_EQ(ibus.probe().state, "unavailable");
    EXPECT_FALSE(ibus.inject(QStringLiteral("x")));
}

TEST(LinuxRungsTest, TextTravelsAsOneArgumentAfterTheOptionsEnd) {
    const QString hostile[] = {
        QStringLiteral("-rf --help"),
        QStringLiteral("a; rm -rf ~ && echo $(whoami) `id` | cat > /tmp/x"),
        QStringLiteral("'single' \"double\" \\back"),
        QStringLiteral("line one\nline two\ttabbed\r\x1b[31m"),
        QStringLiteral("Hallå världen, öl och ärtsoppa 🎙️✓"),
        QString(10'000, QLatin1Char('x')),
    };
    auto runner = std::make_shared<RecordingRunner>();
    WtypeBackend wtype(runner, UNLIMITED_TYPING);
    XdotoolBackend xdotool(runner, UNLIMITED_TYPING);
    for (const QString &text : hostile) {
        runner->calls.clear();
        ASSERT_TRUE(wtype.inject(text));
        ASSERT_TRUE(xdotool.inject(text));
        ASSERT_EQ(runner->calls.size(), 2u);
        EXPECT_EQ(runner->calls[0], (QStringList{"wtype", "-s", "10", "--", text}));
        EXPECT_EQ(runner->calls[1],
                  (QStringList{"xdotool", "type", "--clearmodifiers", "--", text}));
    }
}

TEST(LinuxRungsTest, NulCannotTravelInAnArgumentAndIsDropped) {
    auto runner = std::make_shared<RecordingRunner>();
    XdotoolBackend(runner).inject(QStringLiteral("before") + QChar(0) + QStringLiteral("after"));
    EXPECT_EQ(runner->calls.at(0).last(), "beforeafter");
}

TEST(LinuxRungsTest, HungToolIsKilledAtTheTimeLimit) {
    ProcessCommandRunner runner;
    const std::chrono::milliseconds limit(300);
    EXPECT_EQ(runner.run(QStringLiteral("sleep"), {QStringLiteral("30")}, limit),
              CommandOutcome::timed_out);
    EXPECT_EQ(runner.run(QStringLiteral("true"), {}, limit), CommandOutcome::succeeded);
    EXPECT_EQ(runner.run(QStringLiteral("false"), {}, limit), CommandOutcome::failed);
    EXPECT_EQ(runner.run(QStringLiteral("no-such-program-dikto"), {}, limit),
              CommandOutcome::failed);
}

TEST(LinuxRungsTest, TypingIsGivenTimeForEveryCharacterItTypes) {
    auto runner = std::make_shared<RecordingRunner>();
    XdotoolBackend xdotool(runner);
    WtypeBackend wtype(runner);
    const std::pair<TypingRung *, std::chrono::milliseconds> rungs[] = {
        {&xdotool, XdotoolBackend::TIME_PER_CHARACTER}, {&wtype, WtypeBackend::TIME_PER_CHARACTER}};
    for (const auto &[rung, pace] : rungs) {
        // The longest text the rung still types rather than pastes.
        const auto length = static_cast<int>(TYPING_BUDGET / pace);
        runner->time_limits.clear();
        ASSERT_TRUE(rung->inject(QString(length, QLatin1Char('a'))));
        ASSERT_EQ(runner->calls.back().at(0), rung->id());
        EXPECT_NE(runner->calls.back().at(1), "key");
        EXPECT_GT(runner->time_limits.back(), COMMAND_TIMEOUT + pace * length)
            << rung->id().toStdString();
    }
}

TEST(LinuxRungsTest, TextBeyondTheTypingBudgetIsPastedWhereTheRungCanPaste) {
    auto runner = std::make_shared<RecordingRunner>();
    XdotoolBackend xdotool(runner);
    WtypeBackend wtype(runner);
    const auto beyond_budget = [](std::chrono::milliseconds pace) {
        return QString(static_cast<int>(TYPING_BUDGET / pace), QLatin1Char('b')) +
               QStringLiteral("✓");
    };
    const QString pasted = beyond_budget(XdotoolBackend::TIME_PER_CHARACTER);
    ASSERT_TRUE(xdotool.inject(pasted));
    EXPECT_EQ(runner->calls,
              (std::vector<QStringList>{{"xdotool", "key", "--clearmodifiers", "ctrl+v"}}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), pasted);

    runner->calls.clear();
    const QString typed = beyond_budget(WtypeBackend::TIME_PER_CHARACTER);
    ASSERT_TRUE(wtype.inject(typed));
    EXPECT_EQ(runner->calls, (std::vector<QStringList>{{"wtype", "-s", "10", "--", typed}}));
}

TEST(LinuxRungsTest, OnlyATypingToolStoppedAtItsLimitKeepsTheTextFromLowerRungs) {
    const std::tuple<const char *, CommandOutcome, InjectionResult, int> cases[] = {
        {"typed", CommandOutcome::succeeded, {true, "xdotool"}, 0},
        {"refused before typing", CommandOutcome::failed, {true, "clipboard"}, 1},
        {"stopped partway", CommandOutcome::timed_out, {false, "", true}, 0},
    };
    for (const auto &[label, outcome, expected, clipboard_injects] : cases) {
        auto xdotool = std::make_shared<XdotoolBackend>(std::make_shared<RecordingRunner>(outcome));
        auto clipboard = std::make_shared<testing::ScriptedRung>(
            "clipboard", BackendStatus::ready("fallback"), std::deque<bool>{true});
        InjectionLadder ladder({xdotool, clipboard});
        xdotool->status = BackendStatus::ready("X11 session");
        clipboard->status = clipboard->probe_answer;

        EXPECT_EQ(ladder.inject(QStringLiteral("some words")), expected) << label;
        EXPECT_EQ(clipboard->injects, clipboard_injects) << label;
        EXPECT_EQ(xdotool->status.usable(), outcome == CommandOutcome::succeeded) << label;
    }
}

TEST(LinuxRungsTest, ClipboardRungNotifiesOnlyWhenItHasANotifier) {
    std::vector<std::pair<QString, QString>> notes;
    ClipboardBackend with_notifier(
        [&](const QString &title, const QString &body) { notes.emplace_back(title, body); });
    EXPECT_EQ(with_notifier.probe(), BackendStatus::ready("fallback — text is copied, you paste"));
    ASSERT_TRUE(with_notifier.inject(QStringLiteral("hej")));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].first, "Text copied to clipboard");
    EXPECT_EQ(notes[0].second, "Paste with Ctrl+V (Ctrl+Shift+V in terminals).");

    EXPECT_TRUE(ClipboardBackend().inject(QStringLiteral("quiet")));
}

TEST(LinuxRungsTest, LadderOrderDependsOnTheSessionType) {
    const std::pair<QByteArray, QStringList> cases[] = {
        {"x11", {"xdotool", "clipboard"}},
        {"wayland", {"ydotool", "portal-keyboard", "ibus", "wtype", "xdotool", "clipboard"}},
        {"", {"ydotool", "portal-keyboard", "ibus", "wtype", "xdotool", "clipboard"}},
    };
    for (const auto &[session, expected] : cases) {
        testing::ScopedEnv env;
        session.isEmpty() ? env.unset("XDG_SESSION_TYPE") : env.set("XDG_SESSION_TYPE", session);
        QStringList ids;
        for (const auto &backend : default_ladder_backends({})) {
            ids << backend->id();
        }
        EXPECT_EQ(ids, expected) << session.constData();
    }
}

}  // namespace
}  // namespace dikto
