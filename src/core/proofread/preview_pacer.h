// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

namespace dikto::proofread {

class ProofreadRelay;

// GUI thread: turns the pieces a proofreading worker leaves in its relay into the answer so far,
// shown at most every INTERVAL, and the latest pieces never held back for longer than that.
class PreviewPacer : public QObject {
    Q_OBJECT

public:
    // About 30 previews a second: smooth to read, cheap to draw, however fast the stream.
    static constexpr std::chrono::milliseconds INTERVAL{33};

    explicit PreviewPacer(QObject *parent = nullptr);

    // Follows a new request's relay, from an empty answer.
    void follow(const std::shared_ptr<ProofreadRelay> &relay);
    // The request ended: nothing more is previewed.
    void stop();

signals:
    void preview(const QString &answer_so_far);

private:
    void pieces_waiting();
    void show();

    std::shared_ptr<ProofreadRelay> relay_;
    QString answer_;
    QTimer timer_;
    QElapsedTimer since_shown_;
};

}  // namespace dikto::proofread
