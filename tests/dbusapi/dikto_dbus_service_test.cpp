#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <QXmlStreamReader>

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
        service_ = std::make_unique<DiktoDBusService>(&controller_, DictationActions{},
                                                      [this] { ++settings_shown_; });
        ASSERT_EQ(register_dbus(service_.get(), *connection_),
                  (DBusStatus{true, "se.brightquill.dikto registered on the session bus"}));
    }

    void TearDown() override {
        service_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("dikto-service"));
    }

    struct GdbusResult {
        int exit_code = -1;
        QString output;
        QString error;
    };

    // Runs gdbus against the bus while this thread keeps serving the calls.
    GdbusResult run_gdbus(const QStringList &arguments) {
        QProcess gdbus;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address());
        gdbus.setProcessEnvironment(environment);
        gdbus.start(QStringLiteral("gdbus"),
                    QStringList{arguments.front(), "--session", "--dest", "se.brightquill.dikto",
                                "--object-path", "/se/brightquill/dikto"} +
                        arguments.mid(1));
        EXPECT_TRUE(testing::wait_until([&] { return gdbus.state() == QProcess::NotRunning; }));
        return {gdbus.exitStatus() == QProcess::NormalExit ? gdbus.exitCode() : -1,
                QString::fromUtf8(gdbus.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(gdbus.readAllStandardError()).trimmed()};
    }

    QString gdbus_call(const QString &method, const QStringList &arguments = {}) {
        const GdbusResult result = run_gdbus(QStringList{"call", "--method", method} + arguments);
        EXPECT_EQ(result.exit_code, 0) << method.toStdString();
        return result.output;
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
    gdbus_call("se.brightquill.dikto.Toggle");
    gdbus_call("se.brightquill.dikto.Cancel");

    EXPECT_TRUE(testing::wait_until([&] { return listener.states.size() == 4; }));
    EXPECT_EQ(listener.states, (QStringList{"listening", "idle", "listening", "idle"}));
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

TEST_F(DiktoDBusServiceTest, AStartThatFailsAnswersWithItsReason) {
    // The dictation tells its failure while the call runs, as the application's service does.
    bool refuse = true;
    const auto start = [&] {
        if (refuse) {
            service_->report_failure("No speech model installed", "Download a model first.");
        } else {
            controller_.startListening();
        }
    };
    connection_->unregisterObject(QStringLiteral("/se/brightquill/dikto"));
    ASSERT_TRUE(connection_->unregisterService(QStringLiteral("se.brightquill.dikto")));
    service_ = std::make_unique<DiktoDBusService>(
        &controller_, DictationActions{start, start, [&] { controller_.stopListening(); }});
    ASSERT_TRUE(register_dbus(service_.get(), *connection_).available);

    for (const QString method : {"Toggle", "StartListening"}) {
        const GdbusResult refused =
            run_gdbus({"call", "--method", "se.brightquill.dikto." + method});
        EXPECT_NE(refused.exit_code, 0) << method.toStdString();
        EXPECT_TRUE(
            refused.error.contains("se.brightquill.dikto.Error.CannotStart: No speech "
                                   "model installed\nDownload a model first."))
            << refused.error.toStdString();
    }
    // A failure told outside a call belongs to no caller.
    service_->report_failure("Recording too short", "");
    refuse = false;
    EXPECT_EQ(gdbus_call("se.brightquill.dikto.Toggle"), "()");
    EXPECT_EQ(controller_.state(), "listening");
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

// "interface member" for every member the introspection data lists, standard interfaces aside.
QStringList own_members(const QString &introspection) {
    QStringList members;
    QXmlStreamReader reader(introspection);
    QString interface;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = reader.attributes().value(QStringLiteral("name")).toString();
        if (reader.name() == QStringLiteral("interface")) {
            interface = name;
        } else if (reader.name() == QStringLiteral("method") ||
                   reader.name() == QStringLiteral("property") ||
                   reader.name() == QStringLiteral("signal")) {
            if (!interface.startsWith(QStringLiteral("org.freedesktop.DBus."))) {
                members << interface + QLatin1Char(' ') + name;
            }
        }
    }
    members.sort();
    return members;
}

TEST_F(DiktoDBusServiceTest, IntrospectionListsOnlyTheInterfaceMembers) {
    const auto result = run_gdbus({"introspect", "--xml"});
    ASSERT_EQ(result.exit_code, 0);
    EXPECT_EQ(own_members(result.output).join(QLatin1Char('\n')).toStdString(),
              "se.brightquill.dikto Cancel\n"
              "se.brightquill.dikto ShowSettings\n"
              "se.brightquill.dikto StartListening\n"
              "se.brightquill.dikto State\n"
              "se.brightquill.dikto StateChanged\n"
              "se.brightquill.dikto StopListening\n"
              "se.brightquill.dikto Toggle")
        << result.output.toStdString();
    EXPECT_EQ(gdbus_call("org.freedesktop.DBus.Properties.GetAll", {"se.brightquill.dikto"}),
              "({'State': <'idle'>},)");
}

TEST_F(DiktoDBusServiceTest, OnlyTheStateCanBeReadAndNothingWritten) {
    struct PropertyCall {
        QString method;
        QStringList arguments;
    };
    const PropertyCall refused[] = {
        {"Set", {"se.brightquill.dikto", "objectName", "<'taken'>"}},
        {"Set", {"''", "objectName", "<'taken'>"}},
        {"Set", {"se.brightquill.dikto", "State", "<'listening'>"}},
        {"Get", {"se.brightquill.dikto", "objectName"}},
        {"Get", {"''", "objectName"}},
    };
    service_->setObjectName(QStringLiteral("service"));
    for (const auto &call : refused) {
        const auto result = run_gdbus(
            QStringList{"call", "--method", "org.freedesktop.DBus.Properties." + call.method} +
            call.arguments);
        EXPECT_NE(result.exit_code, 0)
            << (call.method + ' ' + call.arguments.join(' ')).toStdString();
    }
    EXPECT_EQ(service_->objectName().toStdString(), "service");
    EXPECT_EQ(controller_.state(), "idle");
}

}  // namespace
}  // namespace dikto

#include "dikto_dbus_service_test.moc"
