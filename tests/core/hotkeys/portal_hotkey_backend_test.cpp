// SPDX-License-Identifier: MIT
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include "core/hotkeys/linux/portal_hotkey_backend.h"
#include "core/hotkeys/linux/portal_shortcuts.h"
#include "tests/core/hotkeys/backend_status_printer.h"
#include "tests/core/hotkeys/fake_shortcuts_portal.h"
#include "tests/support/app_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/session_bus.h"

namespace dikto {
namespace {

using testing::PortalScript;

const QString PLASMA_HINT =
    QStringLiteral("Plasma 6 or GNOME 48+ provide it; otherwise ") + CLI_HINT;

QList<QVariant> response(uint code, const QVariantMap &results) {
    return {QVariant::fromValue(code), QVariant::fromValue(results)};
}

PortalScript binding(const QStringList &bound_ids) {
    PortalScript script;
    script.bind_response =
        response(0, {{QStringLiteral("shortcuts"), testing::bound_shortcuts(bound_ids)}});
    return script;
}

const PortalScript WORKING = binding({TOGGLE_ID, PTT_ID});

class PortalHotkeyBackendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus_.running()); }

    void serve(const PortalScript &script) {
        backend_.reset();
        portal_.reset();
        portal_ = std::make_unique<testing::FakeShortcutsPortal>(bus_.address(), script);
        ASSERT_TRUE(portal_->registered());
    }
    QDBusConnection connection() {
        const QString name = QUuid::createUuid().toString();
        connections_.append(name);
        return QDBusConnection::connectToBus(bus_.address(), name);
    }
    PortalHotkeyBackend &backend() {
        if (!backend_) {
            const QDBusConnection bus = connection();
            session_handle_ = PortalHotkeyBackend::session_handle_for(bus.baseService());
            backend_ = std::make_unique<PortalHotkeyBackend>(
                QStringLiteral("CTRL+ALT+d"), QStringLiteral("CTRL+SHIFT+space"), nullptr, bus);
        }
        return *backend_;
    }
    void TearDown() override {
        backend_.reset();
        portal_.reset();
        for (const QString &name : connections_) {
            QDBusConnection::disconnectFromBus(name);
        }
    }

    testing::SessionBus bus_;
    std::unique_ptr<testing::FakeShortcutsPortal> portal_;
    std::unique_ptr<PortalHotkeyBackend> backend_;
    QString session_handle_;
    QStringList connections_;
};

TEST(PortalSessionHandleTest, FollowsThePortalsRuleForTheUniqueName) {
    EXPECT_EQ(PortalHotkeyBackend::session_handle_for(":1.42"),
              "/org/freedesktop/portal/desktop/session/1_42/dikto_hotkeys");
}

TEST(PortalWithoutBusTest, NoSessionBusIsUnavailableWithADesktopHint) {
    PortalHotkeyBackend backend;  // the test environment points the session bus nowhere
    EXPECT_EQ(backend.probe(),
              BackendStatus::unavailable("no D-Bus session bus", "Run inside a desktop session."));
    EXPECT_FALSE(backend.start());
}

TEST_F(PortalHotkeyBackendTest, ProbeReadsTheInterfaceVersion) {
    struct Case {
        const char *name;
        bool offers_interface;
        QVariant version;
        BackendStatus expected;
    };
    const BackendStatus not_provided =
        BackendStatus::unavailable("GlobalShortcuts portal not provided", PLASMA_HINT);
    const std::vector<Case> cases = {
        {"version 1", true, QVariant::fromValue(1u), BackendStatus::ready("portal v1")},
        {"version 0", true, QVariant::fromValue(0u), not_provided},
        {"version of the wrong type", true, QVariant(QStringLiteral("1")), not_provided},
        {"version missing", true, QVariant(), not_provided},
        {"no GlobalShortcuts interface", false, QVariant::fromValue(1u), not_provided},
    };
    for (const Case &test_case : cases) {
        PortalScript script;
        script.offers_global_shortcuts = test_case.offers_interface;
        script.version = test_case.version;
        serve(script);
        EXPECT_EQ(backend().probe(), test_case.expected) << test_case.name;
    }
}

TEST_F(PortalHotkeyBackendTest, BadAnswersToTheSessionSetUpLeaveItUnavailable) {
    struct Case {
        const char *name;
        PortalScript script;
        bool started;  // the trouble comes in the reply to start()'s call, or in a later answer
        QString detail;
    };
    PortalScript refused = WORKING;
    refused.create_session_error = QStringLiteral("sessions are off");
    PortalScript wrong_type = WORKING;
    wrong_type.create_session_answers_text = true;
    PortalScript desktop_refused = WORKING;
    desktop_refused.create_response = response(2, {});
    PortalScript malformed = WORKING;
    malformed.create_response = QList<QVariant>{QStringLiteral("done")};
    PortalScript bind_refused = WORKING;
    bind_refused.bind_error = QStringLiteral("no");
    const std::vector<Case> cases = {
        {"CreateSession error", refused, false, "CreateSession failed: sessions are off"},
        {"CreateSession of the wrong type", wrong_type, false,
         "CreateSession gave an unexpected reply (s)"},
        {"session refused by the desktop", desktop_refused, true,
         "the desktop refused the portal session (response 2)"},
        {"malformed session response", malformed, true,
         "the portal answered CreateSession malformed (s)"},
        {"BindShortcuts error", bind_refused, true,
         "BindShortcuts failed (check the D-Bus marshalling of the shortcut list)"},
    };
    for (const Case &test_case : cases) {
        serve(test_case.script);
        testing::LogCapture log("dikto.hotkeys.portal");

        EXPECT_EQ(backend().start(), test_case.started) << test_case.name;
        const BackendStatus expected = BackendStatus::unavailable(test_case.detail, CLI_HINT);
        EXPECT_TRUE(testing::wait_until([&] { return backend().status() == expected; }))
            << test_case.name << ": " << backend().status().detail.toStdString();
    }
}

TEST_F(PortalHotkeyBackendTest, BindErrorIsLoggedAsAWarning) {
    PortalScript script = WORKING;
    script.bind_error = QStringLiteral("shortcut store locked");
    serve(script);
    testing::LogCapture log("dikto.hotkeys.portal");
    backend().start();
    EXPECT_TRUE(testing::wait_until([&] { return !log.messages().empty(); }));
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{"BindShortcuts error: shortcut store locked"});
}

TEST_F(PortalHotkeyBackendTest, TheBindOutcomeDecidesWhetherTheSessionStaysUsable) {
    struct Case {
        const char *name;
        PortalScript script;
        BackendStatus expected;
        bool confirmed;  // else the start failed
    };
    PortalScript cancelled;
    cancelled.bind_response = response(1, {});
    PortalScript malformed;
    malformed.bind_response = QList<QVariant>{QStringLiteral("done")};
    PortalScript untyped;
    untyped.bind_response = response(0, {{QStringLiteral("shortcuts"), QStringLiteral("both")}});
    const std::vector<Case> cases = {
        {"both bound", WORKING, BackendStatus::ready("portal session active"), true},
        {"nothing bound", binding({}),
         BackendStatus::unavailable(
             "the portal bound no shortcuts",
             QStringLiteral("Assign them in the desktop's shortcut settings, or ") + CLI_HINT),
         false},
        {"shortcut list of the wrong type", untyped,
         BackendStatus::unavailable(
             "the portal bound no shortcuts",
             QStringLiteral("Assign them in the desktop's shortcut settings, or ") + CLI_HINT),
         false},
        {"dialog cancelled", cancelled,
         BackendStatus::unavailable("the desktop did not bind the shortcuts (response 1)",
                                    CLI_HINT),
         false},
        {"malformed response", malformed,
         BackendStatus::unavailable("the portal answered the binding malformed (s)", CLI_HINT),
         false},
    };
    for (const Case &test_case : cases) {
        serve(test_case.script);
        QSignalSpy confirmed(&backend(), &HotkeyBackend::confirmed);
        QSignalSpy failed(&backend(), &HotkeyBackend::failed);
        ASSERT_TRUE(backend().start()) << test_case.name;
        EXPECT_TRUE(backend().awaiting_confirmation()) << test_case.name;
        EXPECT_FALSE(backend().status().state == "ready")
            << test_case.name << ": no shortcut can fire before the binding is answered";
        EXPECT_TRUE(testing::wait_until([&] { return backend().status() == test_case.expected; }))
            << test_case.name << ": " << backend().status().detail.toStdString();
        EXPECT_EQ(confirmed.count(), test_case.confirmed ? 1 : 0) << test_case.name;
        EXPECT_EQ(failed.count(), test_case.confirmed ? 0 : 1) << test_case.name;
        EXPECT_FALSE(backend().awaiting_confirmation()) << test_case.name;
        QSignalSpy changes(&backend(), &HotkeyBackend::statusChanged);
        EXPECT_FALSE(changes.wait(300)) << test_case.name << " changed again";
    }
}

// A portal front-end whose desktop back-end cannot serve global shortcuts takes the request and
// never answers it; a binding dialog left open does the same.
TEST_F(PortalHotkeyBackendTest, ASessionNotAnsweredInTimeFailsWithTheReason) {
    struct Case {
        const char *name;
        PortalScript script;
        QString detail;
    };
    PortalScript silent_session = WORKING;
    silent_session.create_response_silent = true;
    const PortalScript silent_binding;  // the session is made, the bind request never answered
    const std::vector<Case> cases = {
        {"session", silent_session, "the desktop did not make the shortcut session within 0.3 s"},
        {"binding", silent_binding, "the desktop did not bind the shortcuts within 0.3 s"},
    };
    for (const Case &test_case : cases) {
        serve(test_case.script);
        backend().set_answer_limits(std::chrono::milliseconds(300), std::chrono::milliseconds(300));
        QSignalSpy failed(&backend(), &HotkeyBackend::failed);

        ASSERT_TRUE(backend().start()) << test_case.name;
        EXPECT_EQ(backend().status().state, "degraded") << test_case.name;
        ASSERT_TRUE(failed.wait(5000)) << test_case.name;

        EXPECT_EQ(backend().status(), BackendStatus::unavailable(test_case.detail, CLI_HINT))
            << test_case.name;
        EXPECT_FALSE(backend().awaiting_confirmation());
        EXPECT_TRUE(testing::wait_until(
            [&] { return portal_->closed_sessions() == QStringList{session_handle_}; }))
            << test_case.name << ": the session asked for is closed again";
    }
}

TEST_F(PortalHotkeyBackendTest, ShortcutListGoesToCreateSessionAndBindShortcuts) {
    serve(WORKING);
    ASSERT_TRUE(backend().start());
    ASSERT_TRUE(testing::wait_until([&] { return !portal_->bind_arguments().isEmpty(); }));

    const PortalShortcuts expected = {
        {TOGGLE_ID, {{"description", "Toggle dictation"}, {"preferred_trigger", "CTRL+ALT+d"}}},
        {PTT_ID, {{"description", "Push to talk"}, {"preferred_trigger", "CTRL+SHIFT+space"}}}};
    const QVariantMap options = portal_->create_session_options();
    EXPECT_EQ(options["handle_token"], "dikto_req");
    EXPECT_EQ(options["session_handle_token"], "dikto_hotkeys");
    EXPECT_EQ(qdbus_cast<PortalShortcuts>(options["shortcuts"]), expected);

    const QList<QVariant> bind = portal_->bind_arguments();
    ASSERT_EQ(bind.size(), 4);
    EXPECT_EQ(bind[0].value<QDBusObjectPath>().path(), session_handle_);
    EXPECT_EQ(qdbus_cast<PortalShortcuts>(bind[1]), expected);
    EXPECT_EQ(bind[2].toString(), "");
    EXPECT_EQ(qdbus_cast<QVariantMap>(bind[3])["handle_token"], "dikto_bind");
}

TEST_F(PortalHotkeyBackendTest, SignalsOfItsOwnSessionDriveToggleAndPushToTalk) {
    serve(WORKING);
    ASSERT_TRUE(backend().start());
    QSignalSpy toggles(&backend(), &HotkeyBackend::toggleRequested);
    QSignalSpy presses(&backend(), &HotkeyBackend::pttPressed);
    QSignalSpy releases(&backend(), &HotkeyBackend::pttReleased);

    portal_->send_shortcut_signal("Activated", session_handle_, TOGGLE_ID);
    portal_->send_shortcut_signal("Deactivated", session_handle_, TOGGLE_ID);
    portal_->send_shortcut_signal("Activated", session_handle_, PTT_ID);
    portal_->send_shortcut_signal("Deactivated", session_handle_, PTT_ID);
    portal_->send_shortcut_signal("Activated", session_handle_, "open-editor");
    portal_->send_shortcut_signal(
        "Activated", "/org/freedesktop/portal/desktop/session/1_99/dikto_hotkeys", TOGGLE_ID);
    portal_->send_shortcut_signal("Activated", session_handle_, TOGGLE_ID, connection());

    ASSERT_TRUE(testing::wait_until([&] { return releases.count() == 1; }));
    QSignalSpy settle(&backend(), &HotkeyBackend::toggleRequested);
    settle.wait(300);
    EXPECT_EQ(toggles.count(), 1) << "another session's or sender's signal is ignored";
    EXPECT_EQ(presses.count(), 1);
}

// Some portals repeat Activated while the user holds the keys; a press is one press.
TEST_F(PortalHotkeyBackendTest, RepeatedActivationsOfAHeldShortcutCountOnce) {
    serve(WORKING);
    ASSERT_TRUE(backend().start());
    QSignalSpy toggles(&backend(), &HotkeyBackend::toggleRequested);
    QSignalSpy presses(&backend(), &HotkeyBackend::pttPressed);
    QSignalSpy releases(&backend(), &HotkeyBackend::pttReleased);

    for (int repeat = 0; repeat < 3; ++repeat) {
        portal_->send_shortcut_signal("Activated", session_handle_, TOGGLE_ID);
        portal_->send_shortcut_signal("Activated", session_handle_, PTT_ID);
    }
    portal_->send_shortcut_signal("Deactivated", session_handle_, TOGGLE_ID);
    portal_->send_shortcut_signal("Deactivated", session_handle_, PTT_ID);
    portal_->send_shortcut_signal("Activated", session_handle_, TOGGLE_ID);

    ASSERT_TRUE(testing::wait_until([&] { return toggles.count() == 2; }));
    QSignalSpy settle(&backend(), &HotkeyBackend::toggleRequested);
    settle.wait(300);
    EXPECT_EQ(toggles.count(), 2) << "once while held, once for the new press";
    EXPECT_EQ(presses.count(), 1);
    EXPECT_EQ(releases.count(), 1);
}

TEST_F(PortalHotkeyBackendTest, StopClosesTheSessionAndStopsListening) {
    serve(WORKING);
    ASSERT_TRUE(backend().start());
    QSignalSpy toggles(&backend(), &HotkeyBackend::toggleRequested);

    backend().stop();
    backend().stop();
    portal_->send_shortcut_signal("Activated", session_handle_, TOGGLE_ID);

    EXPECT_TRUE(testing::wait_until(
        [&] { return portal_->closed_sessions() == QStringList{session_handle_}; }));
    EXPECT_FALSE(toggles.wait(300));
}

}  // namespace
}  // namespace dikto
