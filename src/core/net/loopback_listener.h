// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace dikto::net {

// A local service on a loopback port can be started by any user of the machine. Before text
// that is promised to stay with the user goes there, the listener's owner is looked up in the
// kernel's socket tables (/proc/net/tcp and tcp6).

// The owners of the listening sockets that a connection to the loopback address on `port` may
// reach: bound to a loopback address or to every address. Empty when none is found.
std::vector<unsigned> loopback_listener_owners(
    quint16 port, const QString &proc_net = QStringLiteral("/proc/net"));

// Another person's account, as opposed to this user's own or a system account (services run
// under those, and "nobody").
bool is_other_person(unsigned owner, unsigned self);

// The owner of a listener on the loopback `port` that belongs to another person, if any.
std::optional<unsigned> foreign_loopback_listener(
    quint16 port, unsigned self, const QString &proc_net = QStringLiteral("/proc/net"));

// Whether `host` names this machine's loopback interface.
bool is_loopback_host(const QString &host);

}  // namespace dikto::net
