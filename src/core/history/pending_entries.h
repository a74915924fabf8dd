// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace dikto::history {

// A dictation the history could not store when it was made.
struct PendingEntry {
    QDateTime ts;
    QString source;
    QString text;
    QString file;  // where it waits
};

// Entries that wait, one small private file each, in the recordings folder, for the history to
// take them: written when the database stays locked or unwritable, so that history never drops a
// dictation. GUI thread.
class PendingEntries {
public:
    explicit PendingEntries(QString folder);

    const QString &folder() const { return folder_; }
    // False when it could not be written either.
    bool keep(const QDateTime &ts, const QString &source, const QString &text);
    // Oldest first.
    std::vector<PendingEntry> all() const;
    void forget(const PendingEntry &entry);

private:
    QString folder_;
};

}  // namespace dikto::history
