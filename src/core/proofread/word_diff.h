// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace dikto::proofread {

// One step from the first word list to the second: words [a_begin, a_end) of the first and
// [b_begin, b_end) of the second.
struct DiffOperation {
    enum class Kind { Equal, Delete, Insert, Replace };
    Kind kind = Kind::Equal;
    qsizetype a_begin = 0;
    qsizetype a_end = 0;
    qsizetype b_begin = 0;
    qsizetype b_end = 0;

    bool operator==(const DiffOperation &) const = default;
};

// The words of a text: split at runs of white space, with no empty words.
QStringList split_words(const QString &text);

// The operations that turn `first` into `second`, found by recursively taking the longest common
// run of words (the earliest in `first`, then in `second`, on ties), with no junk heuristics.
// Words compare exactly.
std::vector<DiffOperation> diff_operations(const QStringList &first, const QStringList &second);

}  // namespace dikto::proofread
