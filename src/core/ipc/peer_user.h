#pragma once

#include <QLocalSocket>

namespace dikto {

// True when the process at the other end of a connected local socket runs as this process's user.
bool peer_is_same_user(const QLocalSocket &socket);

}  // namespace dikto
