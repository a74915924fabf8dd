// SPDX-License-Identifier: MIT
#include "core/proofread/streamed_answer.h"

#include <stdexcept>

namespace dikto::proofread {

void StreamedAnswer::append(const QString &piece) {
    if (piece.isEmpty()) {
        return;
    }
    if (text_.size() + piece.size() > MAX_CHARS) {
        throw std::runtime_error("the answer is longer than 1,000,000 characters");
    }
    text_ += piece;
    if (on_chunk_) {
        on_chunk_(text_);
    }
}

}  // namespace dikto::proofread
