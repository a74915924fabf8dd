#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>

#include "core/models/background_sha256.h"

namespace dikto::models {
namespace {

QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype index = 0; index < size; ++index) {
        bytes[index] = static_cast<char>((index * 7919) % 251);
    }
    return bytes;
}

QString expected_hex(const QByteArray &bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Many more blocks than the queue holds, in uneven sizes, so that add() has to wait for the
// worker and the order of the blocks matters.
TEST(BackgroundSha256Test, HashesBlocksInOrderWhateverTheirSizes) {
    const QByteArray data = pattern(3 * 1024 * 1024 + 17);
    for (const qsizetype block :
         {qsizetype{61}, qsizetype{4093}, qsizetype{262'144}, qsizetype{1'000'003}, data.size()}) {
        BackgroundSha256 digest;
        for (qsizetype offset = 0; offset < data.size(); offset += block) {
            digest.add(data.constData() + offset,
                       static_cast<std::size_t>(std::min(block, data.size() - offset)));
        }
        EXPECT_EQ(digest.hex(), expected_hex(data)) << "blocks of " << block;
    }
}

TEST(BackgroundSha256Test, ResetForgetsWhatWasQueuedBefore) {
    const QByteArray before = pattern(2 * 1024 * 1024);
    const QByteArray after = pattern(1000).toUpper();
    BackgroundSha256 digest;
    for (qsizetype offset = 0; offset < before.size(); offset += 65'536) {
        digest.add(before.constData() + offset, 65'536);
    }
    digest.reset();
    digest.add(after.constData(), static_cast<std::size_t>(after.size()));
    EXPECT_EQ(digest.hex(), expected_hex(after));
    EXPECT_EQ(BackgroundSha256().hex(), expected_hex(QByteArray()));
}

}  // namespace
}  // namespace dikto::models
