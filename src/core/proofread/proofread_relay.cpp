// SPDX-License-Identifier: MIT
#include "core/proofread/proofread_relay.h"

namespace dikto::proofread {

void ProofreadRelay::add_piece(const QString &piece) {
    bool tell = false;
    {
        std::lock_guard guard(mutex_);
        waiting_ += piece;
        tell = !std::exchange(told_, true);
    }
    if (tell) {
        emit piecesWaiting();
    }
}

QString ProofreadRelay::take_pieces() {
    std::lock_guard guard(mutex_);
    told_ = false;
    return std::exchange(waiting_, QString());
}

}  // namespace dikto::proofread
