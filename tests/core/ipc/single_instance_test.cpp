#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "core/ipc/single_instance.h"
#include "core/ipc/socket_directory.h"
#include "tests/support/app_process.h"
#include "tests/support/scoped_env.h"

namespace dikto {
namespace {

QString unique_name() {
    return QStringLiteral("dikto-test-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

std::unique_ptr<QLocalSocket> connect_client(const QString &path) {
    auto client = std::make_unique<QLocalSocket>();
    client->connectToServer(path);
    client->waitForConnected(1000);
    return client;
}

int count_connected(const std::vector<std::unique_ptr<QLocalSocket>> &clients) {
    int connected = 0;
    for (const auto &client : clients) {
        client->waitForReadyRead(0);
        connected += client->state() == QLocalSocket::ConnectedState ? 1 : 0;
    }
    return connected;
}

// The socket file's inode, 0 when there is none: a new server means a new file.
ino_t socket_inode(const QString &path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

int open_descriptor_count() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)
                                .size());
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(primary_.acquire()); }

    // Sends raw bytes on one connection and keeps it open until the events are handled.
    void send_raw(const QByteArray &bytes) {
        QLocalSocket client;
        client.connectToServer(primary_.socket_path());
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
    client.connectToServer(primary_.socket_path());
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
    client.connectToServer(primary_.socket_path());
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
    EXPECT_FALSE(QFile::exists(primary_.socket_path()));
    EXPECT_FALSE(SingleInstance(primary_.name()).send(QStringLiteral("toggle")));
}

TEST_F(SingleInstanceTest, IdleConnectionsBeyondTheCapAreDroppedAndFreshVerbsArrive) {
    primary_.set_connection_timeout(std::chrono::minutes(1));
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int index = 0; index < 3 * SingleInstance::MAX_CONNECTIONS; ++index) {
        idle.push_back(connect_client(primary_.socket_path()));
        testing::wait_until([] { return false; }, std::chrono::milliseconds(5));
    }

    EXPECT_TRUE(testing::wait_until(
        [&] { return count_connected(idle) <= SingleInstance::MAX_CONNECTIONS; }));
    EXPECT_TRUE(SingleInstance(primary_.name()).send(QStringLiteral("stop")));
    ASSERT_TRUE(testing::wait_until([&] { return spy_.count() == 1; }));
    EXPECT_EQ(received(), QStringList{"stop"});
}

TEST_F(SingleInstanceTest, ConnectionThatSendsNothingIsDroppedAfterTheTimeout) {
    primary_.set_connection_timeout(std::chrono::milliseconds(200));
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    idle.push_back(connect_client(primary_.socket_path()));
    ASSERT_EQ(idle.front()->state(), QLocalSocket::ConnectedState);

    EXPECT_TRUE(testing::wait_until([&] { return count_connected(idle) == 0; }));
    EXPECT_TRUE(received().isEmpty());
}

// Qt's server closes itself, socket file and all, when accept fails; with every descriptor in use
// that happens on the next connection.
TEST_F(SingleInstanceTest, ListensAgainAfterRunningOutOfDescriptors) {
    primary_.set_connection_timeout(std::chrono::minutes(1));
    const ino_t listening = socket_inode(primary_.socket_path());
    ASSERT_NE(listening, 0U);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(open_descriptor_count() + 4);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);

    // Connecting takes descriptors on the client side only; the server accepts once events run.
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    while (clients.size() < 64 &&
           (clients.empty() || clients.back()->state() == QLocalSocket::ConnectedState)) {
        clients.push_back(connect_client(primary_.socket_path()));
    }
    const bool server_closed =
        testing::wait_until([&] { return socket_inode(primary_.socket_path()) != listening; });
    clients.clear();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(server_closed) << "the server did not run out of descriptors";

    EXPECT_TRUE(testing::wait_until(
        [&] { return SingleInstance(primary_.name()).send(QStringLiteral("toggle")); }));
    ASSERT_TRUE(testing::wait_until([&] { return spy_.count() >= 1; }));
    EXPECT_EQ(received().front(), "toggle");
}

TEST(SingleInstanceStaleTest, StaleSocketFileIsReplaced) {
    SingleInstance instance(unique_name());
    const QByteArray path = QFile::encodeName(instance.socket_path());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(descriptor);  // the file stays, as after a crash
    ASSERT_TRUE(QFile::exists(QString::fromUtf8(path)));

    EXPECT_TRUE(instance.acquire());
    EXPECT_TRUE(instance.is_primary());
}

TEST(SingleInstanceStaleTest, SendWithoutInstanceFails) {
    EXPECT_FALSE(SingleInstance(unique_name()).send(QStringLiteral("toggle")));
}

// A shared temporary directory like /tmp, with XDG_RUNTIME_DIR unset unless a test sets it.
class SocketPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shared_.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(shared_.path()).constData(), 01777), 0);
        environment_.set("TMPDIR", QFile::encodeName(shared_.path()));
        environment_.unset("XDG_RUNTIME_DIR");
    }

    QString own_folder() const {
        return shared_.path() + QStringLiteral("/dikto-runtime-") + QString::number(::geteuid());
    }

    QTemporaryDir shared_;
    testing::ScopedEnv environment_;
};

TEST_F(SocketPlacementTest, NameTakenInTheSharedDirectoryDoesNotStopTheStart) {
    const QString name = unique_name();
    // What another user's socket of that name would be here: an entry nobody but them removes.
    ASSERT_TRUE(QDir(shared_.path()).mkdir(name));

    SingleInstance instance(name);
    ASSERT_TRUE(instance.acquire());
    EXPECT_EQ(instance.socket_path(), own_folder() + QLatin1Char('/') + name);
    EXPECT_EQ(QFileInfo(own_folder()).permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                    QFile::WriteUser | QFile::ExeUser),
              QFile::Permissions{});
    EXPECT_TRUE(SingleInstance(name).send(QStringLiteral("toggle")));
}

TEST_F(SocketPlacementTest, PrivateRuntimeDirectoryHoldsTheSocket) {
    QTemporaryDir runtime;
    environment_.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = unique_name();

    SingleInstance instance(name);
    ASSERT_TRUE(instance.acquire());
    EXPECT_EQ(instance.socket_path(), runtime.path() + QLatin1Char('/') + name);
    EXPECT_TRUE(QFileInfo(instance.socket_path()).exists());
    EXPECT_FALSE(QFileInfo::exists(own_folder()));
}

TEST_F(SocketPlacementTest, RuntimeDirectoryOpenToOthersGivesWayToTheOwnFolder) {
    QTemporaryDir runtime;
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0755), 0);
    environment_.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    const SocketDirectory directory = socket_directory();
    EXPECT_EQ(directory.path, own_folder());
    EXPECT_TRUE(directory.problem.contains("chmod 700")) << directory.problem.toStdString();
}

TEST_F(SocketPlacementTest, FolderNotPrivateToThisUserIsRefused) {
    QTemporaryDir elsewhere;
    const QByteArray folder = QFile::encodeName(own_folder());
    struct Case {
        const char *label;
        std::function<bool()> prepare;
        const char *reason;
    };
    const Case cases[] = {
        {"open to others",
         [&] {
             return ::mkdir(folder.constData(), 0755) == 0 &&
                    ::chmod(folder.constData(), 0755) == 0;
         },
         "is open to other users (mode 0755)"},
        {"symbolic link",
         [&] {
             return ::symlink(QFile::encodeName(elsewhere.path()).constData(),
                              folder.constData()) == 0;
         },
         "is a symbolic link"},
        {"another user's",
         [&] {
             return ::mkdir(folder.constData(), 0700) == 0 &&
                    ::chown(folder.constData(), 65534, 65534) == 0;
         },
         "belongs to user id 65534, not to you"},
    };
    for (const auto &test_case : cases) {
        QFile::remove(own_folder());
        QDir(own_folder()).removeRecursively();
        if (!test_case.prepare()) {
            // Only root can hand a folder to another user.
            EXPECT_NE(::geteuid(), 0U) << test_case.label << ": " << std::strerror(errno);
            continue;
        }
        const SocketDirectory directory = socket_directory();
        EXPECT_EQ(directory.path, "") << test_case.label;
        EXPECT_TRUE(directory.problem.contains(QString::fromLatin1(test_case.reason)) &&
                    directory.problem.contains("XDG_RUNTIME_DIR"))
            << directory.problem.toStdString();

        SingleInstance instance(unique_name());
        EXPECT_FALSE(instance.acquire()) << test_case.label;
        EXPECT_FALSE(instance.send(QStringLiteral("toggle"))) << test_case.label;
    }
}

TEST(SingleInstanceNameTest, DefaultNameUsesTheLoginName) {
    const QByteArray saved = qgetenv("LOGNAME");
    qputenv("LOGNAME", "alice");
    EXPECT_EQ(SingleInstance::default_socket_name(), "se.brightquill.dikto-alice");
    qputenv("LOGNAME", saved);
}

}  // namespace
}  // namespace dikto
