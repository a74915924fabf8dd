// SPDX-License-Identifier: MIT
#pragma once

#include "core/proofread/proofread_types.h"

#include <QString>

namespace dikto::proofread {

// The answer of a streamed request as its pieces arrive; every non-empty piece is reported to the
// chunk callback with the whole answer so far. A runaway stream is cut off with an error rather
// than filling memory.
class StreamedAnswer {
public:
    static constexpr qsizetype MAX_CHARS = 1'000'000;

    explicit StreamedAnswer(const ChunkCallback &on_chunk) : on_chunk_(on_chunk) {}

    void append(const QString &piece);
    // The answer without leading and trailing white space.
    QString trimmed() const { return text_.trimmed(); }

private:
    const ChunkCallback &on_chunk_;
    QString text_;
};

}  // namespace dikto::proofread
