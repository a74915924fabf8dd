// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>

#include "core/hotkeys/combo.h"

namespace dikto {

// Recognises the toggle and push-to-talk combos in a stream of key presses and releases named as
// the key listener names them (modifiers reduced to alt, ctrl, shift, super). Extra held modifiers
// do not prevent a match, and only the release of the push-to-talk key itself ends push-to-talk.
// A held key repeats its press without releases, so the toggle fires once per physical press:
// not again until its key was released. Not thread-safe: one listener thread feeds it.
class ComboMatcher {
public:
    enum class Action { None, Toggle, PttPressed, PttReleased };

    ComboMatcher(Combo toggle, Combo push_to_talk)
        : toggle_(std::move(toggle)), push_to_talk_(std::move(push_to_talk)) {}

    Action press(const QString &key);
    Action release(const QString &key);
    // Forgets the held modifiers and a push-to-talk in progress.
    void reset();

private:
    bool matches(const Combo &combo, const QString &key) const;

    const Combo toggle_;
    const Combo push_to_talk_;
    QSet<QString> held_;
    bool toggle_down_ = false;
    bool push_to_talk_down_ = false;
};

}  // namespace dikto
