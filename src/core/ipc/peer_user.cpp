#include "core/ipc/peer_user.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace dikto {

#if defined(_WIN32)
// A named pipe carries no peer credentials here; the server's user-only access option already
// keeps other users' processes from connecting.
bool peer_is_same_user(const QLocalSocket &socket) {
    return socket.state() == QLocalSocket::ConnectedState;
}
#elif defined(__APPLE__)
bool peer_is_same_user(const QLocalSocket &socket) {
    const auto descriptor = socket.socketDescriptor();
    if (descriptor < 0) {
        return false;
    }
    uid_t user = 0;
    gid_t group = 0;
    if (getpeereid(static_cast<int>(descriptor), &user, &group) != 0) {
        return false;
    }
    return user == getuid();
}
#else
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
#endif

}  // namespace dikto
