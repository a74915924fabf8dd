#include <QDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <vector>

#include "cache_fixture.h"
#include "core/dictation/live/live_transcriber.h"
#include "core/dictation/work_relay.h"

namespace dikto::dictation {
namespace {

using testing::EngineProbe;
using testing::InstrumentedEngine;

constexpr std::size_t TWO_SECONDS = 2 * audio::TARGET_RATE;

// What the relay delivered, received on the test's thread as the dictation service receives it.
// A spy would miss a delivery that lands before its wait begins, and its list is not guarded.
class Delivery {
public:
    explicit Delivery(WorkRelay *relay) {
        QObject::connect(
            relay, &WorkRelay::workDone, &receiver_,
            [this](const QString &text, const QString &error, const QString &) {
                texts.push_back(text);
                errors.push_back(error);
            },
            Qt::QueuedConnection);
    }

    bool wait() {
        return dikto::testing::wait_until([this] { return !texts.empty(); },
                                          std::chrono::seconds(20));
    }

    std::vector<QString> texts;
    std::vector<QString> errors;

private:
    QObject receiver_;
};

int this_threads_niceness() {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

// The transcriber's threads against an engine cache of instrumented engines, for the
// ThreadSanitizer run: a settings change while a decode during the recording holds its engine.
class LiveTranscriberTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_ = std::make_unique<SettingsService>(
            QDir(home_.path()).filePath(QStringLiteral("settings.json")));
        work_settings_ = SharedWorkSettings::following(settings_.get());
        cache_ = std::make_shared<EngineCache>(
            work_settings_, [this](const models::CatalogModel &model, int, const QString &) {
                auto engine = std::make_shared<InstrumentedEngine>(probe_, model.id);
                std::lock_guard guard(engines_lock_);
                engines_.push_back(engine);
                return engine;
            });
    }

    void TearDown() override {
        if (probe_->transcribe_gate)
            probe_->transcribe_gate->set();
        cache_->invalidate();
        cache_->close();
    }

    // The stop of a recording that ended in the pause after its last speech.
    LiveTranscriber::Stop stop_in_pause(const audio::Samples &recording,
                                        const models::CatalogModel &model) const {
        LiveTranscriber::Stop stop;
        stop.recording = recording;
        stop.ended_in_pause = true;
        stop.pause_at = recording.size();
        stop.model = model;
        stop.settings = work_settings(*settings_);
        return stop;
    }

    // Seconds of speech, each followed by a pause; the speech resumes after every pause but the
    // last. Returns the recording so far.
    static audio::Samples speak_with_pauses(LiveTranscriber &live, int seconds) {
        const audio::Samples second(audio::TARGET_RATE, 0.1F);
        audio::Samples recording;
        for (int stretch = 1; stretch <= seconds; ++stretch) {
            live.append(second);
            recording.insert(recording.end(), second.begin(), second.end());
            live.pause_at(recording.size());
            if (stretch < seconds)
                live.speech_resumed();
        }
        return recording;
    }

    std::shared_ptr<InstrumentedEngine> engine(std::size_t index) {
        std::lock_guard guard(engines_lock_);
        return index < engines_.size() ? engines_[index] : nullptr;
    }

    dikto::testing::TempHome home_;
    std::unique_ptr<SettingsService> settings_;
    std::shared_ptr<SharedWorkSettings> work_settings_;
    std::shared_ptr<EngineProbe> probe_ = std::make_shared<EngineProbe>();
    std::shared_ptr<EngineCache> cache_;
    std::mutex engines_lock_;  // guards engines_; the factory runs on the decoding threads
    std::vector<std::shared_ptr<InstrumentedEngine>> engines_;
};

TEST_F(LiveTranscriberTest, ASettingsChangeDuringADecodeNeverUnloadsItsEngineAndTheStopFallsBack) {
    const models::CatalogModel model = testing::catalog_model(QStringLiteral("small"));
    auto relay = WorkRelay::create();
    Delivery done(relay.get());
    probe_->transcribe_gate = std::make_shared<OneShotEvent>();
    const audio::Samples recording(TWO_SECONDS, 0.1F);

    LiveTranscriber live({cache_, model, nullptr, work_settings(*settings_), relay});
    live.append(recording);
    live.pause_at(TWO_SECONDS);
    ASSERT_TRUE(dikto::testing::wait_until([&] { return probe_->transcriptions_started == 1; }));
    // What the dictation service does on a change of model, language or device.
    live.abandon();
    cache_->invalidate();
    probe_->transcribe_gate->set();

    live.finish(stop_in_pause(recording, model));
    ASSERT_TRUE(done.wait());

    EXPECT_EQ(done.texts.at(0), "hello world");
    EXPECT_EQ(done.errors.at(0), "");
    EXPECT_EQ(probe_->unloaded_while_transcribing, 0);
    EXPECT_EQ(probe_->transcriptions_started, 2) << "the speculation and the whole recording";
    EXPECT_TRUE(dikto::testing::wait_until([&] { return engine(0)->unloads == 1; }))
        << "the engine the change retired is unloaded once its decode let go of it";
}

// An engine that cannot stop a stale decode (a helper process that loads its model each time)
// decodes nothing during the pauses: only the whole recording, once, at the stop.
TEST_F(LiveTranscriberTest, AnEngineThatCannotStopAStaleDecodeDecodesOnlyAtTheStop) {
    probe_->stops_stale_decodes = false;
    const models::CatalogModel model = testing::catalog_model(QStringLiteral("small"));
    auto relay = WorkRelay::create();
    Delivery done(relay.get());

    LiveTranscriber live({cache_, model, nullptr, work_settings(*settings_), relay});
    const audio::Samples recording = speak_with_pauses(live, 5);
    dikto::testing::wait_until([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(probe_->transcriptions_started, 0) << "no decode during the pauses";

    live.finish(stop_in_pause(recording, model));
    ASSERT_TRUE(done.wait());
    EXPECT_EQ(done.texts.at(0), "hello world");
    EXPECT_EQ(probe_->transcriptions_started, 1);
}

TEST_F(LiveTranscriberTest, PausesAndResumptionsRacingTheDecodesEndInOneFinalText) {
    const models::CatalogModel model = testing::catalog_model(QStringLiteral("small"));
    auto relay = WorkRelay::create();
    Delivery done(relay.get());

    LiveTranscriber live({cache_, model, nullptr, work_settings(*settings_), relay});
    const audio::Samples recording = speak_with_pauses(live, 30);
    live.finish(stop_in_pause(recording, model));
    ASSERT_TRUE(done.wait());

    // Each decode says "hello world": one commit at the first pause 20 s in and the tail, or, when
    // the commit was still running at the stop, one decode of everything.
    const QString text = done.texts.at(0);
    EXPECT_TRUE(text == "hello world hello world" || text == "hello world") << text.toStdString();
    EXPECT_EQ(probe_->unloaded_while_transcribing, 0);
}

// The stop waits for a commit or for the answer to its pause. Unprivileged threads cannot raise
// their priority again, so a decode the stop may wait for must never start below the stop's own.
TEST_F(LiveTranscriberTest, EveryDecodeRunsAtTheApplicationsOwnPriority) {
    const models::CatalogModel model = testing::catalog_model(QStringLiteral("small"));
    auto relay = WorkRelay::create();
    Delivery done(relay.get());
    struct Seen {
        std::mutex lock;  // guards niceness; the decoding threads write it
        std::vector<int> niceness;
    };
    auto seen = std::make_shared<Seen>();
    probe_->inside_transcribe = [seen] {
        std::lock_guard guard(seen->lock);
        seen->niceness.push_back(this_threads_niceness());
    };
    const auto niceness = [seen] {
        std::lock_guard guard(seen->lock);
        return seen->niceness;
    };
    const audio::Samples recording(TWO_SECONDS, 0.1F);

    LiveTranscriber live({cache_, model, nullptr, work_settings(*settings_), relay});
    live.append(recording);
    live.pause_at(TWO_SECONDS / 2);
    ASSERT_TRUE(dikto::testing::wait_until([&] { return probe_->transcriptions_started == 1; }));
    live.speech_resumed();
    LiveTranscriber::Stop stop;
    stop.recording = recording;
    stop.model = model;
    stop.settings = work_settings(*settings_);
    live.finish(std::move(stop));
    ASSERT_TRUE(done.wait());

    ASSERT_TRUE(dikto::testing::wait_until([&] { return niceness().size() == 2; }));
    EXPECT_EQ(niceness(), std::vector<int>(2, this_threads_niceness()))
        << "the speculation and the stop's decode of the whole recording";
}

}  // namespace
}  // namespace dikto::dictation
