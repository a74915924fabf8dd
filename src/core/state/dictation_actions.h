// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>

#include <functional>

namespace dikto {

// The dictation requests the tray and the bus pass on: to the dictation service in the
// application, to the controller alone in tests. Each does nothing once its target is gone.
struct DictationActions {
    std::function<void()> toggle;
    std::function<void()> start_listening;
    std::function<void()> stop_listening;
    std::function<void()> cancel;

    // Calls the target's slots of those names.
    template <typename Target>
    static DictationActions of(Target *target) {
        const QPointer<Target> guarded(target);
        return {[guarded] {
                    if (guarded)
                        guarded->toggle();
                },
                [guarded] {
                    if (guarded)
                        guarded->startListening();
                },
                [guarded] {
                    if (guarded)
                        guarded->stopListening();
                },
                [guarded] {
                    if (guarded)
                        guarded->cancel();
                }};
    }
};

}  // namespace dikto
