#pragma once

#include "core/dictation/engine_cache.h"
#include "core/engines/engine_errors.h"
#include "core/engines/stt_engine.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace dikto::dictation::testing {

// What the instrumented engines of one test share: counters, a gate their loads wait behind,
// failure switches and a check run inside every construction, load and unload.
struct EngineProbe {
    std::atomic<int> constructed{0};
    std::atomic<bool> fail_construction{false};
    std::shared_ptr<OneShotEvent> load_gate;  // loads block until it is set; null: no blocking
    std::atomic<bool> fail_load{false};
    std::atomic<bool> fail_unload{false};
    std::function<void()> inside_engine_call;
    // Segments each transcribe call reports, chunk-relative.
    std::vector<engines::Segment> segments{{QStringLiteral("hello"), 0, 500},
                                           {QStringLiteral("world"), 500, 1000}};
    std::atomic<bool> fail_transcribe{false};
    // Runs on the decoding thread at the start of every transcribe call.
    std::function<void()> inside_transcribe;
    // Transcriptions wait behind it once started; null: no waiting.
    std::shared_ptr<OneShotEvent> transcribe_gate;
    std::atomic<int> transcriptions_started{0};
    // Transcriptions whose engine was unloaded while they ran.
    std::atomic<int> unloaded_while_transcribing{0};
    // Whether the engines say they stop a stale decode at once.
    std::atomic<bool> stops_stale_decodes{true};
};

class InstrumentedEngine : public engines::STTEngine {
public:
    InstrumentedEngine(std::shared_ptr<EngineProbe> probe, QString model_id)
        : probe_(std::move(probe)), model_id_(std::move(model_id)) {
        ++probe_->constructed;
        if (probe_->inside_engine_call)
            probe_->inside_engine_call();
        if (probe_->fail_construction)
            throw engines::EngineUnavailable(QStringLiteral("model file is missing"),
                                             QStringLiteral("Download the model again."));
    }

    QString id() const override { return QStringLiteral("instrumented"); }
    const QString &model_id() const { return model_id_; }
    bool is_loaded() const override { return loaded_; }
    bool stops_stale_decodes() const override { return probe_->stops_stale_decodes; }
    void load() override {
        ++loads;
        if (probe_->inside_engine_call)
            probe_->inside_engine_call();
        if (probe_->load_gate)
            probe_->load_gate->wait();
        if (probe_->fail_load)
            throw engines::EngineUnavailable(QStringLiteral("model file is damaged"),
                                             QStringLiteral("Download the model again."));
        loaded_ = true;
    }
    void unload() override {
        ++unloads;
        if (probe_->inside_engine_call)
            probe_->inside_engine_call();
        loaded_ = false;
        if (probe_->fail_unload)
            throw std::runtime_error("device lost");
    }
    engines::TranscribeResult transcribe(std::span<const float>,
                                         const std::optional<QString> &language,
                                         const engines::SegmentCallback &on_segment) override {
        if (!loaded_)
            throw engines::EngineNotLoaded();
        ++probe_->transcriptions_started;
        if (probe_->inside_transcribe)
            probe_->inside_transcribe();
        if (probe_->transcribe_gate)
            probe_->transcribe_gate->wait();
        if (!loaded_)
            ++probe_->unloaded_while_transcribing;
        if (probe_->fail_transcribe)
            throw engines::EngineUnavailable(QStringLiteral("decoder failed"),
                                             QStringLiteral("Try a smaller model."));
        for (const engines::Segment &segment : probe_->segments) {
            if (on_segment)
                on_segment(segment);
        }
        return {probe_->segments, language};
    }

    std::atomic<int> loads{0};
    std::atomic<int> unloads{0};

private:
    std::shared_ptr<EngineProbe> probe_;
    const QString model_id_;
    std::atomic<bool> loaded_{false};
};

}  // namespace dikto::dictation::testing
