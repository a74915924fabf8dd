// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

namespace dikto::proofread {

// Carries a proofreading worker's reports to the GUI thread through queued connections.
//
// The answer's pieces are not queued one by one with the answer so far: a fast stream queued a
// copy of the whole answer per piece faster than the window took them. The worker appends each
// new piece here and signals only when nothing was waiting; the GUI thread takes all waiting
// pieces at once. `mutex_` guards the waiting pieces.
class ProofreadRelay : public QObject {
    Q_OBJECT

public:
    // Created on the GUI thread; deleted there (deleteLater) when the last owner lets go. When
    // the application object is already gone the relay is simply left to the end of the process.
    static std::shared_ptr<ProofreadRelay> create() {
        return std::shared_ptr<ProofreadRelay>(new ProofreadRelay,
                                               [](ProofreadRelay *relay) { relay->deleteLater(); });
    }

    // Worker thread: the answer grew by `piece`.
    void add_piece(const QString &piece);
    // GUI thread: every piece added since the last call, in order.
    QString take_pieces();

    // The answer is no longer wanted; the worker stops at its next piece.
    void abandon() { abandoned_ = true; }
    bool abandoned() const { return abandoned_; }

signals:
    void piecesWaiting();
    void done(const QString &original, const QString &corrected, const QString &error,
              const QString &hint, bool automatic);

private:
    ProofreadRelay() = default;

    std::mutex mutex_;
    QString waiting_;
    bool told_ = false;
    std::atomic<bool> abandoned_{false};
};

}  // namespace dikto::proofread
