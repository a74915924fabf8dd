#pragma once

#include <QString>

#include <optional>

namespace dikto::cli {

struct VerbDelivery {
    // The running instance took the verb.
    bool delivered = false;
    // Why the instance could not start the dictation it was asked for (a reason, then its fix on
    // a line of its own); empty otherwise.
    QString refusal;
};

// Hands a verb to the running instance: over the D-Bus session bus when the service is there,
// else over the single-instance socket. An instance that answers over the bus that it cannot
// start a dictation is not asked again over the socket.
VerbDelivery deliver_verb(const QString &verb,
                          const std::optional<QString> &socket_name = std::nullopt);

}  // namespace dikto::cli
