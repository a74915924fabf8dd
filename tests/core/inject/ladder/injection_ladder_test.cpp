#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "core/inject/ladder/injection_ladder.h"
#include "tests/core/inject/ladder/scripted_rung.h"

namespace dikto {
namespace {

using testing::ScriptedRung;

const BackendStatus READY = BackendStatus::ready(QStringLiteral("ok"));
const BackendStatus NO_DAEMON = BackendStatus::unavailable(QStringLiteral("daemon is not running"),
                                                           QStringLiteral("Start it."));

class InjectionLadderTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedRung> rung(QString id, BackendStatus probe_answer,
                                       std::deque<bool> inject_answers = {}, bool demote = true) {
        auto created = std::make_shared<ScriptedRung>(std::move(id), std::move(probe_answer),
                                                      std::move(inject_answers), demote);
        backends_.push_back(created);
        return created;
    }

    InjectionLadder &ladder() {
        if (!ladder_) {
            ladder_ = std::make_unique<InjectionLadder>(backends_, REPROBE_COOLDOWN_S, nullptr,
                                                        [this] { return now_; });
            spy_ = std::make_unique<QSignalSpy>(ladder_.get(), &InjectionLadder::statusesChanged);
        }
        return *ladder_;
    }

    int emissions() const { return static_cast<int>(spy_->count()); }

    double now_ = 100.0;
    InjectionLadder::Backends backends_;
    std::unique_ptr<InjectionLadder> ladder_;
    std::unique_ptr<QSignalSpy> spy_;
};

TEST_F(InjectionLadderTest, EmptyLadderDeliversNothingAndStaysQuiet) {
    EXPECT_EQ(ladder().inject(QStringLiteral("text")), (InjectionResult{false, {}}));
    EXPECT_EQ(emissions(), 0);
}

TEST_F(InjectionLadderTest, ProbeAllProbesEveryRungAndAlwaysAnnounces) {
    auto top = rung("top", READY);
    auto bottom = rung("bottom", NO_DAEMON);
    ladder().probe_all();
    ladder().probe_all();

    EXPECT_EQ(top->probes, 2);
    EXPECT_EQ(bottom->status, NO_DAEMON);
    EXPECT_EQ(bottom->last_probe, 100.0);
    EXPECT_EQ(emissions(), 2);
}

TEST_F(InjectionLadderTest, UsableTopRungDeliversWithoutTouchingTheOthers) {
    auto top = rung("top", READY, {true});
    auto bottom = rung("bottom", READY, {true});
    ladder().probe_all();

    EXPECT_EQ(ladder().inject(QStringLiteral("hej")), (InjectionResult{true, "top"}));
    EXPECT_EQ(top->probes, 1) << "a usable rung is tried, not probed";
    EXPECT_EQ(top->last_text, "hej");
    EXPECT_EQ(bottom->probes, 1);
    EXPECT_EQ(bottom->injects, 0);
    EXPECT_EQ(emissions(), 1);
}

TEST_F(InjectionLadderTest, ReprobeWithTheSameStatusIsNotAChange) {
    auto top = rung("top", NO_DAEMON);
    auto bottom = rung("bottom", READY, {true});
    ladder().probe_all();
    now_ += REPROBE_COOLDOWN_S;

    EXPECT_EQ(ladder().inject(QStringLiteral("x")), (InjectionResult{true, "bottom"}));
    EXPECT_EQ(top->probes, 2);
    EXPECT_EQ(emissions(), 1) << "only the probe_all";
}

TEST_F(InjectionLadderTest, FailuresDemoteKeepingTheHintAndAnnounceOncePerWalk) {
    auto first =
        rung("first", BackendStatus::ready(QStringLiteral("ok"), QStringLiteral("hint 1")));
    auto second = rung("second", READY);
    auto last = rung("last", READY, {true});
    ladder().probe_all();

    EXPECT_EQ(ladder().inject(QStringLiteral("x")), (InjectionResult{true, "last"}));
    EXPECT_EQ(first->status, BackendStatus::unavailable(QStringLiteral("last injection failed"),
                                                        QStringLiteral("hint 1")));
    EXPECT_EQ(second->status.detail, "last injection failed");
    EXPECT_EQ(first->last_probe, 100.0) << "demotion does not count as a probe";
    EXPECT_EQ(emissions(), 2);
}

TEST_F(InjectionLadderTest, RungThatDoesNotDemoteKeepsItsStatus) {
    auto paste = rung("paste", READY, {false}, /*demote=*/false);
    auto clipboard = rung("clipboard", READY, {true});
    ladder().probe_all();

    EXPECT_EQ(ladder().inject(QStringLiteral("x")), (InjectionResult{true, "clipboard"}));
    EXPECT_EQ(paste->status, READY);
    EXPECT_EQ(emissions(), 1);
}

TEST_F(InjectionLadderTest, DemotedRungWaitsForTheCooldownFromItsLastProbe) {
    auto top = rung("top", READY, {false, true});
    auto bottom = rung("bottom", READY, {true, true, true});
    ladder().probe_all();  // probed at 100

    now_ = 105.0;
    EXPECT_EQ(ladder().inject(QStringLiteral("a")).backend_id, "bottom");  // demoted at 105

    now_ = 109.99;
    EXPECT_EQ(ladder().inject(QStringLiteral("b")).backend_id, "bottom");
    EXPECT_EQ(top->probes, 1) << "skipped before 100 + 10 s";

    now_ = 110.0;
    EXPECT_EQ(ladder().inject(QStringLiteral("c")).backend_id, "top")
        << "probed again and tried in the same walk";
    EXPECT_EQ(top->probes, 2);
    EXPECT_EQ(top->last_probe, 110.0);
}

TEST_F(InjectionLadderTest, RecoveredHigherRungTakesOverAgain) {
    auto daemon = rung("daemon", NO_DAEMON, {true});
    auto clipboard = rung("clipboard", READY, {true, true});
    ladder().probe_all();

    EXPECT_EQ(ladder().inject(QStringLiteral("a")).backend_id, "clipboard");
    daemon->probe_answer = READY;  // the user starts the daemon
    now_ += REPROBE_COOLDOWN_S;
    EXPECT_EQ(ladder().inject(QStringLiteral("b")).backend_id, "daemon");
    EXPECT_EQ(emissions(), 2);
}

TEST_F(InjectionLadderTest, EveryRungFailingDeliversNothing) {
    rung("only", READY, {false});
    ladder().probe_all();
    EXPECT_EQ(ladder().inject(QStringLiteral("x")), (InjectionResult{false, {}}));
}

TEST_F(InjectionLadderTest, StatusListDescribesEachRungInOrder) {
    rung("ydotool", NO_DAEMON);
    rung("clipboard", READY);
    ladder().probe_all();

    const QVariantList list = ladder().statusList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toMap(), (QVariantMap{{"id", "ydotool"},
                                            {"name", "YDOTOOL"},
                                            {"state", "unavailable"},
                                            {"detail", "daemon is not running"},
                                            {"fixHint", "Start it."}}));
    EXPECT_EQ(list[1].toMap().value("state"), "ready");
}

// A rung that types waits until the user has let go of every modifier; one that does not type,
// and a walk where the platform cannot tell, go ahead at once.
TEST_F(InjectionLadderTest, TypingWaitsForHeldModifiersAndOtherRungsDoNot) {
    struct Case {
        const char *name;
        bool types_keys;
        std::vector<std::optional<bool>> answers;  // the probe's answers in turn, the last repeats
        int probes_before_inject;
    };
    const Case cases[] = {
        {"typing rung, released after three looks", true, {true, true, true, false}, 4},
        {"typing rung, nothing held", true, {false}, 1},
        {"typing rung, the platform cannot tell", true, {std::nullopt}, 1},
        {"clipboard rung", false, {true}, 0},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        backends_.clear();
        ladder_.reset();
        auto typing = rung("typing", READY, {true});
        typing->types_keys = test.types_keys;
        int probes = 0;
        int probes_at_inject = -1;
        typing->on_inject = [&] { probes_at_inject = probes; };
        ladder().set_modifier_probe([&]() -> std::optional<bool> {
            const auto index = std::min<std::size_t>(probes, test.answers.size() - 1);
            ++probes;
            return test.answers[index];
        });

        EXPECT_TRUE(ladder().inject(QStringLiteral("text")).delivered);
        EXPECT_EQ(probes_at_inject, test.probes_before_inject);
    }
}

TEST_F(InjectionLadderTest, AModifierHeldTooLongDelaysTypingOnlyBoundedly) {
    auto typing = rung("typing", READY, {true});
    typing->types_keys = true;
    int probes = 0;
    ladder().set_modifier_probe([&] {
        ++probes;
        return std::optional<bool>(true);
    });

    EXPECT_TRUE(ladder().inject(QStringLiteral("text")).delivered);
    EXPECT_EQ(typing->injects, 1);
    EXPECT_GT(probes, 1) << "it looked again while waiting";
}

TEST_F(InjectionLadderTest, EveryRungIsGivenTheDeliverysPasteKeys) {
    auto failing = rung("failing", READY, {false}, false);
    auto delivering = rung("delivering", READY, {true});
    const PasteKeyChoice terminal{PasteKey::CtrlShiftV, true};

    ladder().inject(QStringLiteral("text"), terminal);

    EXPECT_EQ(failing->last_paste_key, terminal);
    EXPECT_EQ(delivering->last_paste_key, terminal);
}

}  // namespace
}  // namespace dikto
