// SPDX-License-Identifier: MIT
#include "core/proofread/word_diff.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace dikto::proofread {

namespace {

struct Block {
    qsizetype a = 0;
    qsizetype b = 0;
    qsizetype size = 0;
};

struct Range {
    qsizetype a_begin, a_end, b_begin, b_end;
};

// The longest-common-run search over words interned as numbers. The run lengths of the previous
// row are kept sparse, so a search costs the number of equal word pairs in its range, not the
// product of the range sizes.
class BlockFinder {
public:
    BlockFinder(const QStringList &first, const QStringList &second) {
        QHash<QString, int> ids;
        auto intern = [&ids](const QString &word) {
            return *ids.insert(word, static_cast<int>(ids.size()));
        };
        for (const QString &word : second) {
            second_.push_back(ids.contains(word) ? ids.value(word) : intern(word));
        }
        for (const QString &word : first) {
            const auto found = ids.constFind(word);
            first_.push_back(found == ids.constEnd() ? -1 : *found);
        }
        positions_in_second_.resize(static_cast<std::size_t>(ids.size()));
        for (qsizetype j = 0; j < static_cast<qsizetype>(second_.size()); ++j) {
            positions_in_second_[static_cast<std::size_t>(second_[j])].push_back(j);
        }
        run_.assign(second_.size() + 1, 0);
        next_run_.assign(second_.size() + 1, 0);
    }

    qsizetype first_size() const { return static_cast<qsizetype>(first_.size()); }
    qsizetype second_size() const { return static_cast<qsizetype>(second_.size()); }

    Block longest(const Range &range) {
        Block best{range.a_begin, range.b_begin, 0};
        for (qsizetype i = range.a_begin; i < range.a_end; ++i) {
            next_touched_.clear();
            if (first_[static_cast<std::size_t>(i)] >= 0) {
                const std::vector<qsizetype> &positions =
                    positions_in_second_[static_cast<std::size_t>(first_[i])];
                for (auto at = std::lower_bound(positions.begin(), positions.end(), range.b_begin);
                     at != positions.end() && *at < range.b_end; ++at) {
                    const qsizetype j = *at;
                    // run_[j] is the length of the run ending at (i - 1, j - 1), shifted by one.
                    const qsizetype length = run_[static_cast<std::size_t>(j)] + 1;
                    next_run_[static_cast<std::size_t>(j + 1)] = length;
                    next_touched_.push_back(j + 1);
                    if (length > best.size) {
                        best = {i - length + 1, j - length + 1, length};
                    }
                }
            }
            for (const qsizetype j : touched_) {
                run_[static_cast<std::size_t>(j)] = 0;
            }
            std::swap(run_, next_run_);
            std::swap(touched_, next_touched_);
        }
        for (const qsizetype j : touched_) {
            run_[static_cast<std::size_t>(j)] = 0;
        }
        touched_.clear();
        return best;
    }

private:
    std::vector<int> first_;  // -1 for a word that the second list lacks
    std::vector<int> second_;
    std::vector<std::vector<qsizetype>> positions_in_second_;
    std::vector<qsizetype> run_;
    std::vector<qsizetype> next_run_;
    std::vector<qsizetype> touched_;
    std::vector<qsizetype> next_touched_;
};

std::vector<Block> matching_blocks(BlockFinder &finder) {
    std::vector<Block> blocks;
    std::vector<Range> pending{{0, finder.first_size(), 0, finder.second_size()}};
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        const Block block = finder.longest(range);
        if (block.size == 0) {
            continue;
        }
        blocks.push_back(block);
        if (range.a_begin < block.a && range.b_begin < block.b) {
            pending.push_back({range.a_begin, block.a, range.b_begin, block.b});
        }
        if (block.a + block.size < range.a_end && block.b + block.size < range.b_end) {
            pending.push_back(
                {block.a + block.size, range.a_end, block.b + block.size, range.b_end});
        }
    }
    std::sort(blocks.begin(), blocks.end(), [](const Block &left, const Block &right) {
        return std::tie(left.a, left.b) < std::tie(right.a, right.b);
    });
    std::vector<Block> merged;
    for (const Block &block : blocks) {
        if (!merged.empty() && merged.back().a + merged.back().size == block.a &&
            merged.back().b + merged.back().size == block.b) {
            merged.back().size += block.size;
        } else {
            merged.push_back(block);
        }
    }
    merged.push_back({finder.first_size(), finder.second_size(), 0});
    return merged;
}

}  // namespace

QStringList split_words(const QString &text) {
    QStringList words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text[i].isSpace();
        if (space && start >= 0) {
            words.append(text.mid(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return words;
}

std::vector<DiffOperation> diff_operations(const QStringList &first, const QStringList &second) {
    BlockFinder finder(first, second);
    std::vector<DiffOperation> operations;
    qsizetype i = 0;
    qsizetype j = 0;
    for (const Block &block : matching_blocks(finder)) {
        using Kind = DiffOperation::Kind;
        if (i < block.a && j < block.b) {
            operations.push_back({Kind::Replace, i, block.a, j, block.b});
        } else if (i < block.a) {
            operations.push_back({Kind::Delete, i, block.a, j, j});
        } else if (j < block.b) {
            operations.push_back({Kind::Insert, i, i, j, block.b});
        }
        if (block.size > 0) {
            operations.push_back(
                {Kind::Equal, block.a, block.a + block.size, block.b, block.b + block.size});
        }
        i = block.a + block.size;
        j = block.b + block.size;
    }
    return operations;
}

}  // namespace dikto::proofread
