// SPDX-License-Identifier: MIT
#include "core/proofread/preview_pacer.h"

#include "core/proofread/proofread_relay.h"

namespace dikto::proofread {

PreviewPacer::PreviewPacer(QObject *parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PreviewPacer::show);
}

void PreviewPacer::follow(const std::shared_ptr<ProofreadRelay> &relay) {
    stop();
    relay_ = relay;
    connect(relay_.get(), &ProofreadRelay::piecesWaiting, this, &PreviewPacer::pieces_waiting,
            Qt::QueuedConnection);
}

void PreviewPacer::stop() {
    timer_.stop();
    if (relay_) {
        disconnect(relay_.get(), nullptr, this, nullptr);
        relay_.reset();
    }
    answer_.clear();
    since_shown_.invalidate();
}

void PreviewPacer::pieces_waiting() {
    if (timer_.isActive()) {
        return;
    }
    const auto waited =
        since_shown_.isValid() ? std::chrono::milliseconds(since_shown_.elapsed()) : INTERVAL;
    if (waited >= INTERVAL) {
        show();
    } else {
        timer_.start(INTERVAL - waited);
    }
}

void PreviewPacer::show() {
    if (!relay_) {
        return;
    }
    const QString pieces = relay_->take_pieces();
    if (pieces.isEmpty()) {
        return;
    }
    answer_ += pieces;
    since_shown_.start();
    emit preview(answer_);
}

}  // namespace dikto::proofread
