// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace dikto::recordings {

// The kind of the texts still waiting for proofreading when the application quit with the history
// off; the next start puts them into the editor.
inline const QString UNDELIVERED_TEXTS = QStringLiteral("undelivered");

// A dictation's text kept in a file: one the history could not store, or one still waiting for
// proofreading or delivery when the application quit.
struct KeptText {
    QDateTime ts;
    QString source;
    QString text;
    QString file;  // where it waits
};

// Texts that wait, one small private file each, in the recordings folder: each kind (such as
// "history" for entries the history database refused) has files of its own. GUI thread.
class KeptTexts {
public:
    KeptTexts(QString folder, QString kind);

    const QString &folder() const { return folder_; }
    // False when it could not be written either.
    bool keep(const QDateTime &ts, const QString &source, const QString &text);
    // Oldest first.
    std::vector<KeptText> all() const;
    void forget(const KeptText &entry);

private:
    QString folder_;
    QString prefix_;
};

}  // namespace dikto::recordings
