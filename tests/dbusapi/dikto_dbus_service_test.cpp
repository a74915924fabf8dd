#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/state/app_controller.h"
#include "dbusapi/dikto_dbus_service.h"
#include "tests/support/app_process.h"
#include "tests/support/session_bus.h"

namespace dikto {
namespace {

// Receives the service's StateChanged signals over the bus.
class StateChangeListener : public QObject {
    Q_OBJECT
public slots:
    void onStateChanged(const QString &state) { states << state; }

public:
    QStringList states;
};

// The service on a private bus, driven by gdbus from another process.
class DiktoDBusServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus_.running());
        connection_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus_.address(), QStringLiteral("dikto-service")));
        ASSERT_TRUE(connection_->isConnected());
        service_ = std::make_unique<DiktoDBusService>(&controller_, nullptr,
                                                      [this] { ++settings_shown_; });
        ASSERT_EQ(register_dbus(service_.get(), *connection_),
                  (DBusStatus{true, "se.brightquill.dikto registered on the session bus"}));
    }

    void TearDown() override {
        service_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("dikto-service"));
    }

    // Runs gdbus against the bus while this thread keeps serving the calls.
    QString gdbus_call(const QString &method, const QStringList &arguments = {}) {
        QProcess gdbus;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address());
        gdbus.setProcessEnvironment(environment);
        gdbus.start(QStringLiteral("gdbus"),
                    QStringList{"call", "--session", "--dest", "se.brightquill.dikto",
                                "--object-path", "/se/brightquill/dikto", "--method", method} +
                        arguments);
        EXPECT_TRUE(testing::wait_until([&] { return gdbus.state() == QProcess::NotRunning; }));
        EXPECT_EQ(gdbus.exitCode(), 0) << gdbus.readAllStandardError().toStdString();
        return QString::fromUtf8(gdbus.readAllStandardOutput()).trimmed();
    }

    testing::SessionBus bus_;
    std::unique_ptr<QDBusConnection> connection_;
    AppController controller_;
    std::unique_ptr<DiktoDBusService> service_;
    int settings_shown_ = 0;
};

TEST_F(DiktoDBusServiceTest, MethodsDriveTheStateAndSignalsFollowIt) {
    QDBusConnection listener_bus =
        QDBusConnection::connectToBus(bus_.address(), QStringLiteral("dikto-listener"));
    StateChangeListener listener;
    ASSERT_TRUE(listener_bus.connect(QString(), "/se/brightquill/dikto", "se.brightquill.dikto",
                                     "StateChanged", &listener, SLOT(onStateChanged(QString))));

    gdbus_call("se.brightquill.dikto.Toggle");
    EXPECT_EQ(gdbus_call("org.freedesktop.DBus.Properties.Get", {"se.brightquill.dikto", "State"}),
              "(<'listening'>,)");
    gdbus_call("se.brightquill.dikto.Toggle");
    gdbus_call("se.brightquill.dikto.StopListening");

    EXPECT_TRUE(testing::wait_until([&] { return listener.states.size() == 2; }));
    EXPECT_EQ(listener.states, (QStringList{"listening", "idle"}));
    QDBusConnection::disconnectFromBus(QStringLiteral("dikto-listener"));
}

TEST_F(DiktoDBusServiceTest, StartListeningAcceptsAnyModeOrNone) {
    for (const QStringList &arguments :
         {QStringList{}, QStringList{"ptt"}, QStringList{"toggle"}}) {
        controller_.reset();
        gdbus_call("se.brightquill.dikto.StartListening", arguments);
        EXPECT_EQ(controller_.state(), "listening") << arguments.join(' ').toStdString();
    }
}

TEST_F(DiktoDBusServiceTest, ShowSettingsCallsBack) {
    gdbus_call("se.brightquill.dikto.ShowSettings");
    EXPECT_EQ(settings_shown_, 1);
}

TEST_F(DiktoDBusServiceTest, SecondClaimantAndMissingBusDegrade) {
    QDBusConnection other =
        QDBusConnection::connectToBus(bus_.address(), QStringLiteral("dikto-second"));
    AppController controller;
    DiktoDBusService second(&controller);
    EXPECT_EQ(register_dbus(&second, other),
              (DBusStatus{false, "could not claim se.brightquill.dikto (name already taken?)"}));
    QDBusConnection::disconnectFromBus(QStringLiteral("dikto-second"));

    QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("dikto-nowhere"));
    EXPECT_EQ(register_dbus(&second, nowhere), (DBusStatus{false, "session bus unavailable"}));
    QDBusConnection::disconnectFromBus(QStringLiteral("dikto-nowhere"));
}

}  // namespace
}  // namespace dikto

#include "dikto_dbus_service_test.moc"
