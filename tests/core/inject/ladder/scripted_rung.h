#pragma once

#include <deque>
#include <functional>

#include "core/inject/ladder/injector_backend.h"

namespace dikto::testing {

// A rung whose probe and inject answers are scripted; it counts how often each was called.
class ScriptedRung : public InjectorBackend {
public:
    ScriptedRung(QString id, BackendStatus probe_answer, std::deque<bool> inject_answers = {},
                 bool demote_on_failure = true)
        : probe_answer(std::move(probe_answer)),
          inject_answers(std::move(inject_answers)),
          id_(std::move(id)),
          demote_on_failure_(demote_on_failure) {}

    QString id() const override { return id_; }
    QString name() const override { return id_.toUpper(); }
    BackendStatus probe() override {
        ++probes;
        return probe_answer;
    }
    bool inject(const QString &text) override {
        ++injects;
        last_text = text;
        last_paste_key = paste_key;
        if (on_inject) {
            on_inject();
        }
        if (inject_answers.empty()) {
            return false;
        }
        const bool answer = inject_answers.front();
        inject_answers.pop_front();
        return answer;
    }
    bool should_demote_on_failure() const override { return demote_on_failure_; }
    bool stopped_partway() const override { return stops_partway; }
    bool sends_key_events() const override { return types_keys; }

    BackendStatus probe_answer;
    std::deque<bool> inject_answers;
    bool stops_partway = false;  // a failed inject may have typed part of the text
    int probes = 0;
    int injects = 0;
    QString last_text;
    PasteKeyChoice last_paste_key;
    bool types_keys = false;  // delivers by synthetic key events
    std::function<void()> on_inject;

private:
    const QString id_;
    const bool demote_on_failure_;
};

}  // namespace dikto::testing
