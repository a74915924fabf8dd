// SPDX-License-Identifier: MIT
#include "core/dictation/finalization_pipeline.h"

#include "core/proofread/proofread_controller.h"
#include "core/proofread/proofread_types.h"
#include "core/settings/settings_service.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace dikto {
namespace {

using proofread::ProofreadController;
using proofread::ProofreadProvider;
using proofread::ProofreadProviderClass;
using proofread::ProofreadResult;

// Holds a text's answer back until the test opens its gate.
class Gates {
public:
    void add(const QString &text) { gates_[text]; }
    void open(const QString &text) { gates_.at(text).open.set_value(); }
    // Called on the worker; texts without a gate pass at once.
    void wait(const QString &text) const {
        const auto found = gates_.find(text);
        if (found != gates_.end()) {
            found->second.opened.wait();
        }
    }
    // How many requests the workers have answered, abandoned ones included.
    int answered() const { return answered_; }
    void note_answered() const { ++answered_; }

private:
    struct Gate {
        std::promise<void> open;
        std::shared_future<void> opened = open.get_future().share();
    };
    // Filled before any request starts and only read afterwards.
    std::map<QString, Gate> gates_;
    mutable std::atomic<int> answered_{0};
};

// Answers a text in capitals; a text starting with "fail" fails with a hint.
class ScriptedProvider : public ProofreadProvider {
public:
    ScriptedProvider(const ProofreadProviderClass &provider_class, const Gates &gates)
        : ProofreadProvider(provider_class.info, {}, {}), gates_(gates) {}

protected:
    ProofreadResult request(const QString &, const QString &text,
                            const proofread::ChunkCallback &) override {
        gates_.wait(text);
        gates_.note_answered();
        if (text.startsWith(QLatin1String("fail"))) {
            throw proofread::ProofreadError(QStringLiteral("model not found"),
                                            QStringLiteral("Pull it first."));
        }
        return ProofreadResult{text.toUpper()};
    }
    std::pair<bool, QString> check_connection() override { return {true, {}}; }

private:
    const Gates &gates_;
};

class FinalizationPipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_.setAutoProofreadMode(QStringLiteral("local"));
        QObject::connect(&pipeline_, &FinalizationPipeline::finalText,
                         [this](const QString &text) { texts_ << text; });
        QObject::connect(&pipeline_, &FinalizationPipeline::finalTextWithContext,
                         [this](const QString &text, const QVariant &context) {
                             delivered_.emplace_back(text, context.toInt());
                         });
        QObject::connect(&pipeline_, &FinalizationPipeline::statusChanged,
                         [this](const QString &text) { statuses_ << text; });
    }

    bool wait_for_deliveries(std::size_t count) {
        return testing::wait_until([&] { return delivered_.size() >= count; });
    }

    testing::TempHome home_;
    SettingsService settings_{home_.path() + QStringLiteral("/config.json")};
    Gates gates_;
    bool provider_buildable_ = true;
    ProofreadController proofread_{
        settings_, QStringLiteral("en"), nullptr,
        [this](const ProofreadProviderClass &provider_class, const QString &,
               const QString &) -> std::unique_ptr<ProofreadProvider> {
            if (!provider_buildable_) {
                throw std::runtime_error("the local model server is not installed");
            }
            return std::make_unique<ScriptedProvider>(provider_class, gates_);
        }};
    FinalizationPipeline pipeline_{settings_, proofread_};
    QStringList texts_;
    std::vector<std::pair<QString, int>> delivered_;
    QStringList statuses_;
};

TEST_F(FinalizationPipelineTest, DeliversEachTranscriptOnceAndInOrder) {
    gates_.add(QStringLiteral("slow one"));
    gates_.add(QStringLiteral("fail two"));

    pipeline_.finalize(QStringLiteral("slow one"), 1);
    pipeline_.finalize(QStringLiteral("fail two"), 2);
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(pipeline_.queued(), 1u) << "the second waits until the first is delivered";

    gates_.open(QStringLiteral("slow one"));
    ASSERT_TRUE(wait_for_deliveries(1));
    EXPECT_TRUE(proofread_.busy()) << "the second is being proofread now";

    settings_.setAutoProofreadMode(QStringLiteral("off"));
    pipeline_.finalize(QStringLiteral("three"), 3);
    EXPECT_EQ(delivered_.size(), 1u) << "the third may not overtake the second";

    gates_.open(QStringLiteral("fail two"));
    ASSERT_TRUE(wait_for_deliveries(3));
    QCoreApplication::processEvents();

    const std::vector<std::pair<QString, int>> expected{
        {"SLOW ONE", 1}, {"fail two", 2}, {"three", 3}};
    EXPECT_EQ(delivered_, expected);
    EXPECT_EQ(texts_, QStringList({"SLOW ONE", "fail two", "three"}));
    EXPECT_EQ(statuses_, QStringList{"Automatic proofreading failed; delivered original text. "
                                     "model not found \u2014 Pull it first."});
}

TEST_F(FinalizationPipelineTest, ModeOffDeliversAtOnceAndBlankTextsVanish) {
    settings_.setAutoProofreadMode(QStringLiteral("off"));
    pipeline_.finalize(QString());
    pipeline_.finalize(QStringLiteral("first"), 1);
    pipeline_.finalize(QStringLiteral("second"), 2);

    const std::vector<std::pair<QString, int>> expected{{"first", 1}, {"second", 2}};
    EXPECT_EQ(delivered_, expected);
    EXPECT_TRUE(statuses_.isEmpty());
}

TEST_F(FinalizationPipelineTest, AnUnbuildableProviderDeliversTheRawTextWithANote) {
    provider_buildable_ = false;
    pipeline_.finalize(QStringLiteral("as spoken"), 7);

    const std::vector<std::pair<QString, int>> expected{{"as spoken", 7}};
    EXPECT_EQ(delivered_, expected);
    EXPECT_EQ(statuses_,
              QStringList{"Automatic proofreading was unavailable; delivered original text."});
    EXPECT_FALSE(proofread_.busy());
}

TEST_F(FinalizationPipelineTest, AManualProofreadHoldsTheQueueUntilItEnds) {
    gates_.add(QStringLiteral("the editor's text"));
    proofread_.request(QStringLiteral("the editor's text"), QStringLiteral("standard"));
    pipeline_.finalize(QStringLiteral("dictated meanwhile"), 1);
    EXPECT_EQ(pipeline_.queued(), 1u);

    gates_.open(QStringLiteral("the editor's text"));
    ASSERT_TRUE(wait_for_deliveries(1));
    EXPECT_EQ(delivered_.front().first, "DICTATED MEANWHILE") << "proofread once it could start";
    EXPECT_TRUE(statuses_.isEmpty());
}

// Whatever the late answer queued has arrived by the end.
void let_events_run() {
    testing::wait_until([] { return false; }, std::chrono::milliseconds(100));
}

// A service that never finishes its answer held every later dictation, and a quit lost them. Past
// its deadline a transcript leaves as spoken and the next one goes on; the late answer is ignored.
TEST_F(FinalizationPipelineTest, ATranscriptPastItsDeadlineLeavesAsSpokenAndTheQueueMoves) {
    FinalizationPipeline quick(settings_, proofread_, nullptr,
                               ProofreadDeadline{std::chrono::milliseconds(1000), {}});
    std::vector<std::pair<QString, int>> delivered;
    QStringList statuses;
    QObject::connect(&quick, &FinalizationPipeline::finalTextWithContext,
                     [&](const QString &text, const QVariant &context) {
                         delivered.emplace_back(text, context.toInt());
                     });
    QObject::connect(&quick, &FinalizationPipeline::statusChanged,
                     [&](const QString &text) { statuses << text; });
    gates_.add(QStringLiteral("held"));

    quick.finalize(QStringLiteral("held"), 1);
    quick.finalize(QStringLiteral("next"), 2);
    ASSERT_TRUE(testing::wait_until([&] { return delivered.size() == 2; }));
    EXPECT_EQ(delivered, (std::vector<std::pair<QString, int>>{{"held", 1}, {"NEXT", 2}}));
    EXPECT_EQ(statuses, QStringList{"Automatic proofreading took longer than 1 s; delivered "
                                    "original text."});

    // The late answer arrives after all and changes nothing.
    gates_.open(QStringLiteral("held"));
    ASSERT_TRUE(testing::wait_until([&] { return gates_.answered() == 2; }));
    let_events_run();
    EXPECT_EQ(delivered.size(), 2u);
    EXPECT_EQ(statuses.size(), 1);
    EXPECT_FALSE(proofread_.busy());
}

// A manual request that never ends holds automatic proofreading, but a dictation waits for it
// no longer than its own deadline.
TEST_F(FinalizationPipelineTest, AStuckManualRequestHoldsADictationOnlyUntilItsDeadline) {
    FinalizationPipeline quick(settings_, proofread_, nullptr,
                               ProofreadDeadline{std::chrono::milliseconds(1000), {}});
    QStringList delivered;
    QObject::connect(&quick, &FinalizationPipeline::finalText,
                     [&](const QString &text) { delivered << text; });
    gates_.add(QStringLiteral("the editor's text"));
    proofread_.request(QStringLiteral("the editor's text"), QStringLiteral("standard"));

    quick.finalize(QStringLiteral("dictated meanwhile"));
    ASSERT_TRUE(testing::wait_until([&] { return !delivered.isEmpty(); }));
    EXPECT_EQ(delivered, QStringList{"dictated meanwhile"});

    gates_.open(QStringLiteral("the editor's text"));
    ASSERT_TRUE(testing::wait_until([&] { return gates_.answered() == 1; }));
}

// Quitting while dictations wait for proofreading keeps them, as spoken, for the history; nothing
// is typed into a closing desktop.
TEST_F(FinalizationPipelineTest, AtQuitWaitingTranscriptsLeaveAsSpokenForTheHistoryOnly) {
    gates_.add(QStringLiteral("being proofread"));
    pipeline_.finalize(QStringLiteral("being proofread"), 1);
    pipeline_.finalize(QStringLiteral("queued"), 2);

    pipeline_.release_at_quit();

    EXPECT_EQ(texts_, QStringList({"being proofread", "queued"}));
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(pipeline_.queued(), 0u);
    gates_.open(QStringLiteral("being proofread"));
    ASSERT_TRUE(testing::wait_until([&] { return gates_.answered() == 1; }));
    let_events_run();
    EXPECT_EQ(texts_.size(), 2) << "the answer that arrives after the quit is not delivered";
}

}  // namespace
}  // namespace dikto
