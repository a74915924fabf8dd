// SPDX-License-Identifier: MIT
#pragma once

#include "core/audio/audio_format.h"
#include "core/dictation/engine_cache.h"
#include "core/models/catalog.h"

#include <QString>

#include <deque>
#include <optional>
#include <utility>

namespace dikto::dictation {

// Recordings stopped while an earlier dictation was still being transcribed. Each waits its turn,
// so that texts are delivered in the order they were spoken. GUI thread.
class WaitingRecordings {
public:
    struct Recording {
        audio::Samples audio;
        std::optional<models::CatalogModel> model;
        EngineLoadPtr prewarm;
        QString recording_id;  // its file among the kept recordings; empty when none was made
    };

    void push(Recording recording) { waiting_.push_back(std::move(recording)); }
    std::optional<Recording> take_next() {
        if (waiting_.empty()) {
            return std::nullopt;
        }
        Recording next = std::move(waiting_.front());
        waiting_.pop_front();
        return next;
    }
    // Takes every waiting recording out, oldest first.
    std::deque<Recording> take_all() { return std::exchange(waiting_, {}); }
    int size() const { return static_cast<int>(waiting_.size()); }

private:
    std::deque<Recording> waiting_;
};

}  // namespace dikto::dictation
