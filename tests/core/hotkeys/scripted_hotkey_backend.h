// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

#include "core/hotkeys/hotkey_backend.h"

namespace dikto::testing {

// A backend that answers as told and counts how it was used.
class ScriptedHotkeyBackend : public HotkeyBackend {
public:
    enum class Throws { Never, InProbe, InStart };

    ScriptedHotkeyBackend(QString id, BackendStatus probe_answer, bool start_answer = true,
                          Throws throws = Throws::Never)
        : id_(std::move(id)),
          probe_answer_(std::move(probe_answer)),
          start_answer_(start_answer),
          throws_(throws) {}

    QString id() const override { return id_; }
    QString name() const override { return id_ + QStringLiteral(" backend"); }

    BackendStatus probe() override {
        ++probes;
        if (throws_ == Throws::InProbe) {
            throw std::runtime_error("device table corrupt");
        }
        set_status(probe_answer_);
        return probe_answer_;
    }
    bool start() override {
        ++starts;
        if (throws_ == Throws::InStart) {
            throw std::runtime_error("listener vanished");
        }
        return start_answer_;
    }
    void stop() override { ++stops; }

    int probes = 0;
    int starts = 0;
    int stops = 0;

private:
    const QString id_;
    const BackendStatus probe_answer_;
    const bool start_answer_;
    const Throws throws_;
};

}  // namespace dikto::testing
