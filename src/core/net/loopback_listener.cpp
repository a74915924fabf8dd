// SPDX-License-Identifier: MIT
#include "core/net/loopback_listener.h"

#include <QFile>
#include <QHostAddress>
#include <QtEndian>

#include <cstring>

namespace dikto::net {
namespace {

constexpr const char *LISTEN_STATE = "0A";
// Debian's range of accounts for people (UID_MIN and UID_MAX in login.defs); below are system
// accounts, above are "nobody" and the like.
constexpr unsigned FIRST_PERSON_UID = 1000;
constexpr unsigned LAST_PERSON_UID = 60000;

// The table prints the address's bytes as 32-bit words in hex, each read in host byte order:
// written back the same way they are the address's bytes in network order again.
bool reaches_loopback(const QByteArray &hex_address) {
    if (hex_address.size() == 8) {
        const quint32 word = hex_address.toUInt(nullptr, 16);
        const QHostAddress address(qFromBigEndian(word));
        return address == QHostAddress::AnyIPv4 || address.isLoopback();
    }
    if (hex_address.size() == 32) {
        Q_IPV6ADDR bytes{};
        for (int word = 0; word < 4; ++word) {
            const quint32 value = hex_address.mid(word * 8, 8).toUInt(nullptr, 16);
            std::memcpy(&bytes.c[word * 4], &value, 4);
        }
        const QHostAddress address(bytes);
        bool mapped = false;
        const QHostAddress ipv4(address.toIPv4Address(&mapped));
        return address == QHostAddress::AnyIPv6 || address.isLoopback() ||
               (mapped && (ipv4.isLoopback() || ipv4 == QHostAddress::AnyIPv4));
    }
    return false;
}

void add_owners(const QString &table, quint16 port, std::vector<unsigned> &owners) {
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return;
    }
    file.readLine();  // the column titles
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        // sl local_address rem_address st tx:rx tr:when retrnsmt uid ...
        if (fields.size() < 8 || fields[3] != LISTEN_STATE) {
            continue;
        }
        const QList<QByteArray> local = fields[1].split(':');
        bool port_ok = false;
        bool uid_ok = false;
        const unsigned local_port = local.value(1).toUInt(&port_ok, 16);
        const unsigned owner = fields[7].toUInt(&uid_ok);
        if (local.size() == 2 && port_ok && uid_ok && local_port == port &&
            reaches_loopback(local[0])) {
            owners.push_back(owner);
        }
    }
}

}  // namespace

std::vector<unsigned> loopback_listener_owners(quint16 port, const QString &proc_net) {
    std::vector<unsigned> owners;
    add_owners(proc_net + QStringLiteral("/tcp"), port, owners);
    add_owners(proc_net + QStringLiteral("/tcp6"), port, owners);
    return owners;
}

bool is_other_person(unsigned owner, unsigned self) {
    return owner != self && owner >= FIRST_PERSON_UID && owner <= LAST_PERSON_UID;
}

std::optional<unsigned> foreign_loopback_listener(quint16 port, unsigned self,
                                                  const QString &proc_net) {
    for (const unsigned owner : loopback_listener_owners(port, proc_net)) {
        if (is_other_person(owner, self)) {
            return owner;
        }
    }
    return std::nullopt;
}

bool is_loopback_host(const QString &host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

}  // namespace dikto::net
