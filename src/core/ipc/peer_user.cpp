#include "core/ipc/peer_user.h"

#include <sys/socket.h>
#include <unistd.h>

namespace dikto {

bool peer_is_same_user(const QLocalSocket &socket) {
    const auto descriptor = socket.socketDescriptor();
    if (descriptor < 0) {
        return false;
    }
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) !=
        0) {
        return false;
    }
    return credentials.uid == getuid();
}

}  // namespace dikto
