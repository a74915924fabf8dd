#pragma once

#include <QString>

#include <optional>

namespace dikto::cli {

// Hands a verb to the running instance: over the D-Bus session bus when the service is there,
// else over the single-instance socket. True once the instance accepted it.
bool deliver_verb(const QString &verb, const std::optional<QString> &socket_name = std::nullopt);

}  // namespace dikto::cli
