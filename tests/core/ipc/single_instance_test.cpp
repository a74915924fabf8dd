#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/ipc/single_instance.h"
#include "tests/support/app_process.h"

namespace dikto {
namespace {

QString unique_name() {
    return QStringLiteral("dikto-test-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

QString socket_file(const QString &name) {
    return QDir::tempPath() + QLatin1Char('/') + name;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(primary_.acquire()); }

    // Sends raw bytes on one connection and keeps it open until the events are handled.
    void send_raw(const QByteArray &bytes) {
        QLocalSocket client;
        client.connectToServer(primary_.name());
        ASSERT_TRUE(client.waitForConnected(1000));
        client.write(bytes);
        ASSERT_TRUE(client.waitForBytesWritten(1000));
        testing::wait_until([] { return false; }, std::chrono::milliseconds(150));
    }

    QStringList received() const {
        QStringList verbs;
        for (const auto &arguments : spy_) {
            verbs << arguments.at(0).toString();
        }
        return verbs;
    }

    SingleInstance primary_{unique_name()};
    QSignalSpy spy_{&primary_, &SingleInstance::verbReceived};
};

TEST_F(SingleInstanceTest, SecondInstanceIsRefusedAndItsVerbArrives) {
    SingleInstance second(primary_.name());
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.is_primary());

    EXPECT_TRUE(second.send(QStringLiteral("focus")));
    ASSERT_TRUE(testing::wait_until([&] { return spy_.count() == 1; }));
    EXPECT_EQ(received(), QStringList{"focus"});
}

TEST_F(SingleInstanceTest, LinesOfOneConnectionArriveTrimmedInOrder) {
    send_raw("toggle\nstop\n   \n\n  start  \n");
    EXPECT_EQ(received(), (QStringList{"toggle", "stop", "start"}));
}

TEST_F(SingleInstanceTest, IncompleteLineWaitsForItsLineFeed) {
    QLocalSocket client;
    client.connectToServer(primary_.name());
    ASSERT_TRUE(client.waitForConnected(1000));
    client.write("tog");
    client.flush();
    testing::wait_until([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(received().isEmpty());

    client.write("gle\n");
    client.flush();
    ASSERT_TRUE(testing::wait_until([&] { return spy_.count() == 1; }));
    EXPECT_EQ(received(), QStringList{"toggle"});
}

TEST_F(SingleInstanceTest, InvalidUtf8LinesAreIgnored) {
    send_raw(QByteArray("\xff\xfe toggle\n", 10) + "stop\n");
    EXPECT_EQ(received(), QStringList{"stop"});
}

TEST_F(SingleInstanceTest, OverlongLineDropsTheConnection) {
    QLocalSocket client;
    client.connectToServer(primary_.name());
    ASSERT_TRUE(client.waitForConnected(1000));
    client.write(QByteArray(SingleInstance::MAX_PENDING_LINE_BYTES + 100, 'a'));
    client.flush();

    EXPECT_TRUE(testing::wait_until([&] {
        client.waitForReadyRead(10);
        return client.state() == QLocalSocket::UnconnectedState;
    }));
    EXPECT_TRUE(received().isEmpty());

    EXPECT_TRUE(SingleInstance(primary_.name()).send(QStringLiteral("stop")));
    ASSERT_TRUE(testing::wait_until([&] { return spy_.count() == 1; }));
}

TEST_F(SingleInstanceTest, ReleaseRemovesTheSocket) {
    primary_.release();
    EXPECT_FALSE(primary_.is_primary());
    EXPECT_FALSE(QFile::exists(socket_file(primary_.name())));
    EXPECT_FALSE(SingleInstance(primary_.name()).send(QStringLiteral("toggle")));
}

TEST(SingleInstanceStaleTest, StaleSocketFileIsReplaced) {
    const QString name = unique_name();
    const QByteArray path = socket_file(name).toUtf8();
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(descriptor);  // the file stays, as after a crash
    ASSERT_TRUE(QFile::exists(QString::fromUtf8(path)));

    SingleInstance instance(name);
    EXPECT_TRUE(instance.acquire());
    EXPECT_TRUE(instance.is_primary());
}

TEST(SingleInstanceStaleTest, SendWithoutInstanceFails) {
    EXPECT_FALSE(SingleInstance(unique_name()).send(QStringLiteral("toggle")));
}

TEST(SingleInstanceNameTest, DefaultNameUsesTheLoginName) {
    const QByteArray saved = qgetenv("LOGNAME");
    qputenv("LOGNAME", "alice");
    EXPECT_EQ(SingleInstance::default_socket_name(), "se.brightquill.dikto-alice");
    qputenv("LOGNAME", saved);
}

}  // namespace
}  // namespace dikto
