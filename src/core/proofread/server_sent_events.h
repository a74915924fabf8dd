// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

namespace dikto::proofread {

// The payload of a server-sent event's `data:` line, without surrounding white space; nullopt for
// every other line (comments, `event:` lines, blank lines).
inline std::optional<QByteArray> event_data(const QByteArray &line) {
    if (!line.startsWith("data:")) {
        return std::nullopt;
    }
    return line.mid(5).trimmed();
}

}  // namespace dikto::proofread
