// SPDX-License-Identifier: MIT
#include "core/net/loopback_listener.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dikto::net {
namespace {

constexpr unsigned SELF = 1000;
constexpr quint16 OLLAMA_PORT = 11434;  // 2CAA

struct ListenerCase {
    const char *name;
    const char *table;  // "tcp" or "tcp6"
    const char *local_address;
    const char *state;
    unsigned owner;
    std::optional<unsigned> foreign;
};

// One line of the kernel's table, as /proc/net/tcp prints it.
QByteArray table_line(const char *local_address, const char *state, unsigned owner) {
    return QStringLiteral(
               "   0: %1 00000000:0000 %2 00000000:00000000 00:00000000 00000000 %3 "
               "       0 4242 1 0000000000000000 100 0 0 10 0\n")
        .arg(QLatin1String(local_address), QLatin1String(state))
        .arg(owner, 5)
        .toLatin1();
}

class LoopbackListenerTable : public ::testing::TestWithParam<ListenerCase> {};

TEST_P(LoopbackListenerTable, OnlyAnotherPersonsReachableListenerCounts) {
    QTemporaryDir proc_net;
    for (const char *table : {"tcp", "tcp6"}) {
        QFile file(proc_net.filePath(QString::fromLatin1(table)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt"
            "   uid  timeout inode\n");
        if (QLatin1String(table) == QLatin1String(GetParam().table)) {
            file.write(table_line(GetParam().local_address, GetParam().state, GetParam().owner));
        }
    }
    EXPECT_EQ(foreign_loopback_listener(OLLAMA_PORT, SELF, proc_net.path()), GetParam().foreign);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LoopbackListenerTable,
    ::testing::Values(
        ListenerCase{"loopback_by_another_person", "tcp", "0100007F:2CAA", "0A", 1234, 1234},
        ListenerCase{"every_address_by_another_person", "tcp", "00000000:2CAA", "0A", 1234, 1234},
        ListenerCase{"other_loopback_address", "tcp", "0200007F:2CAA", "0A", 1234, 1234},
        ListenerCase{"ipv6_loopback", "tcp6", "00000000000000000000000001000000:2CAA", "0A", 1234,
                     1234},
        ListenerCase{"ipv6_every_address", "tcp6", "00000000000000000000000000000000:2CAA", "0A",
                     1234, 1234},
        ListenerCase{"ipv4_mapped_loopback", "tcp6", "0000000000000000FFFF00000100007F:2CAA", "0A",
                     1234, 1234},
        ListenerCase{"own_server", "tcp", "0100007F:2CAA", "0A", SELF, std::nullopt},
        ListenerCase{"root_service", "tcp", "0100007F:2CAA", "0A", 0, std::nullopt},
        ListenerCase{"system_account", "tcp", "0100007F:2CAA", "0A", 113, std::nullopt},
        ListenerCase{"nobody", "tcp", "0100007F:2CAA", "0A", 65534, std::nullopt},
        ListenerCase{"other_port", "tcp", "0100007F:2CAB", "0A", 1234, std::nullopt},
        ListenerCase{"lan_address_only", "tcp", "0501A8C0:2CAA", "0A", 1234, std::nullopt},
        ListenerCase{"a_connection_not_a_listener", "tcp", "0100007F:2CAA", "01", 1234,
                     std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LoopbackListener, NoTablesMeanNoListener) {
    EXPECT_TRUE(loopback_listener_owners(OLLAMA_PORT, QStringLiteral("/nonexistent")).empty());
}

TEST(LoopbackListener, LoopbackHosts) {
    for (const char *host : {"localhost", "LOCALHOST", "127.0.0.1", "127.1.2.3", "::1"}) {
        EXPECT_TRUE(is_loopback_host(QString::fromLatin1(host))) << host;
    }
    for (const char *host : {"gpu-box.lan", "192.168.1.5", "localhost.example.com", ""}) {
        EXPECT_FALSE(is_loopback_host(QString::fromLatin1(host))) << host;
    }
}

}  // namespace
}  // namespace dikto::net
