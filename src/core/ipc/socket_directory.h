#pragma once

#include <QString>

namespace dikto {

// The folder that holds this user's single-instance socket. Whoever can write to that folder
// decides what the socket name leads to, so only a folder of this user's own that nobody else
// may enter will do: $XDG_RUNTIME_DIR when it is one, else a folder of our own in the temporary
// directory, created with mode 700 on first use.
struct SocketDirectory {
    QString path;  // empty when no safe folder could be had
    // Why a folder was passed over or refused, with what to do about it; empty when all is well.
    QString problem;
    bool operator==(const SocketDirectory &) const = default;
};

// Folder names under the temporary directory: "dikto-runtime-<user id>".
SocketDirectory socket_directory();

}  // namespace dikto
