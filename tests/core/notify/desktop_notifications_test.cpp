// SPDX-License-Identifier: MIT
#include <QDBusConnection>
#include <QDBusContext>
#include <QSignalSpy>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "core/notify/desktop_notifications.h"
#include "tests/support/app_process.h"
#include "tests/support/session_bus.h"

namespace dikto::notify {
namespace {

// A notification server on the private bus that records what it is sent.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit NotificationServer(QStringList capabilities)
        : capabilities_(std::move(capabilities)) {}

    struct Note {
        QString app, icon, summary, body, desktop_entry;
        int timeout = 0;
    };
    QList<Note> notes;

public slots:
    QStringList GetCapabilities() { return capabilities_; }
    uint Notify(const QString &app, uint, const QString &icon, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &hints, int timeout) {
        notes.append({app, icon, summary, body, hints.value("desktop-entry").toString(), timeout});
        return uint(notes.size());
    }

private:
    QStringList capabilities_;
};

class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus_.running()); }

    void TearDown() override {
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }

    // Puts a server with these capabilities on the bus.
    void serve(NotificationServer &server) {
        QDBusConnection connection =
            QDBusConnection::connectToBus(bus_.address(), QStringLiteral("server"));
        ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.Notifications")));
        ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                              &server, QDBusConnection::ExportAllSlots));
    }

    QDBusConnection client() const {
        return QDBusConnection::connectToBus(bus_.address(), QStringLiteral("client"));
    }

    testing::SessionBus bus_;
};

TEST_F(DesktopNotificationsTest, ReachesTheServiceWithTheBodyEscapedOnlyWhereMarkupIsRead) {
    // A transcript may hold what a markup reader would take for tags and entities.
    const QString body = QStringLiteral("if a < b && c > d <b>bold</b>");
    struct Case {
        QStringList capabilities;
        QString received;
    };
    const Case cases[] = {
        {{"body"}, body},
        {{"body", "body-markup"}, "if a &lt; b &amp;&amp; c &gt; d &lt;b&gt;bold&lt;/b&gt;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.capabilities.join(' ').toStdString());
        NotificationServer server(c.capabilities);
        serve(server);
        DesktopNotifications notifications(client());
        QStringList undelivered;
        notifications.set_undelivered_handler(
            [&](const QString &title, const QString &) { undelivered << title; });
        QSignalSpy answers(&notifications, &DesktopNotifications::answered);

        notifications.show("Transcription ready", body);
        notifications.show("Second", "plain");

        ASSERT_TRUE(testing::wait_until([&] { return answers.count() == 2; }));
        ASSERT_EQ(server.notes.size(), 2);
        const NotificationServer::Note &note = server.notes.at(0);
        EXPECT_EQ(note.summary, "Transcription ready");
        EXPECT_EQ(note.body, c.received);
        EXPECT_EQ(note.app, "Dikto");
        EXPECT_EQ(note.icon, "se.brightquill.dikto");
        EXPECT_EQ(note.desktop_entry, "se.brightquill.dikto");
        EXPECT_EQ(note.timeout, -1) << "the desktop decides how long it stays";
        EXPECT_EQ(server.notes.at(1).summary, "Second");
        EXPECT_TRUE(undelivered.isEmpty());
        TearDown();
    }
}

TEST_F(DesktopNotificationsTest, WithoutAServiceTheNotificationIsHandedBack) {
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "bus without a notification service" : "no bus");
        DesktopNotifications notifications(connected ? client()
                                                     : QDBusConnection(QStringLiteral("nothing")));
        QStringList undelivered;
        notifications.set_undelivered_handler(
            [&](const QString &title, const QString &body) { undelivered << title << body; });
        QSignalSpy answers(&notifications, &DesktopNotifications::answered);

        notifications.show("Dikto is busy", "Wait for the transcription to finish.");

        ASSERT_TRUE(testing::wait_until([&] { return answers.count() == 1; }));
        EXPECT_FALSE(answers.at(0).at(0).toBool());
        EXPECT_EQ(undelivered,
                  (QStringList{"Dikto is busy", "Wait for the transcription to finish."}));
    }
}

}  // namespace
}  // namespace dikto::notify

#include "desktop_notifications_test.moc"
