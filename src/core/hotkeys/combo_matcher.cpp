// SPDX-License-Identifier: MIT
#include "core/hotkeys/combo_matcher.h"

namespace dikto {
namespace {

bool is_modifier(const QString &key) {
    static const QSet<QString> names{QStringLiteral("alt"), QStringLiteral("cmd"),
                                     QStringLiteral("ctrl"), QStringLiteral("shift"),
                                     QStringLiteral("super")};
    return names.contains(key);
}

}  // namespace

ComboMatcher::Action ComboMatcher::press(const QString &key) {
    if (is_modifier(key)) {
        held_.insert(key);
        return Action::None;
    }
    if (matches(toggle_, key)) {
        if (toggle_down_) {
            return Action::None;
        }
        toggle_down_ = true;
        return Action::Toggle;
    }
    if (matches(push_to_talk_, key) && !push_to_talk_down_) {
        push_to_talk_down_ = true;
        return Action::PttPressed;
    }
    return Action::None;
}

ComboMatcher::Action ComboMatcher::release(const QString &key) {
    if (is_modifier(key)) {
        held_.remove(key);
    }
    if (key == toggle_.key) {
        toggle_down_ = false;
    }
    if (push_to_talk_down_ && key == push_to_talk_.key) {
        push_to_talk_down_ = false;
        return Action::PttReleased;
    }
    return Action::None;
}

void ComboMatcher::reset() {
    held_.clear();
    toggle_down_ = false;
    push_to_talk_down_ = false;
}

bool ComboMatcher::matches(const Combo &combo, const QString &key) const {
    return key == combo.key && held_.contains(combo.modifiers);
}

}  // namespace dikto
