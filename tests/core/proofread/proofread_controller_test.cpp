// SPDX-License-Identifier: MIT
#include "core/proofread/proofread_controller.h"

#include "core/proofread/diff_html.h"
#include "core/proofread/openai_compat_proofreader.h"
#include "core/proofread/prompts.h"
#include "core/secrets/secret_store.h"
#include "core/settings/settings_service.h"
#include "core/usage/usage_tracker.h"
#include "service_server.h"
#include "tests/support/app_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/memory_secret_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>
#include <vector>

namespace dikto::proofread {
namespace {

using testing::ServiceServer;

const QString KEY = QStringLiteral("sk-test-secret-4711");

using MemoryStore = testing::MemorySecretStore;

// Every signal of the controller in the order it arrived: its name, then its arguments.
struct Emitted {
    std::vector<QStringList> signals_seen;

    explicit Emitted(ProofreadController &controller) {
        QObject::connect(&controller, &ProofreadController::previewChunk,
                         [this](const QString &text) {
                             add({"previewChunk", text});
                         });
        QObject::connect(
            &controller, &ProofreadController::previewReady,
            [this](const QString &original, const QString &corrected, const QString &diff) {
                add({"previewReady", original, corrected, diff});
            });
        QObject::connect(&controller, &ProofreadController::failed,
                         [this](const QString &message, const QString &hint) {
                             add({"failed", message, hint});
                         });
        QObject::connect(&controller, &ProofreadController::automaticReady,
                         [this](const QString &original, const QString &corrected) {
                             add({"automaticReady", original, corrected});
                         });
        QObject::connect(
            &controller, &ProofreadController::automaticFailed,
            [this](const QString &original, const QString &message, const QString &hint) {
                add({"automaticFailed", original, message, hint});
            });
        QObject::connect(&controller, &ProofreadController::busyChanged, [this](bool busy) {
            add({"busyChanged", busy ? "true" : "false"});
        });
    }

    void add(const QStringList &entry) { signals_seen.push_back(entry); }

    bool ended() const {
        return !signals_seen.empty() &&
               QStringList{"previewReady", "failed", "automaticReady", "automaticFailed"}.contains(
                   signals_seen.back().front());
    }

    bool mentions(const QString &text) const {
        for (const QStringList &entry : signals_seen) {
            for (const QString &argument : entry) {
                if (argument.contains(text)) {
                    return true;
                }
            }
        }
        return false;
    }

    std::vector<QStringList> without_chunks() const {
        std::vector<QStringList> rest;
        for (const QStringList &entry : signals_seen) {
            if (entry.front() != "previewChunk") {
                rest.push_back(entry);
            }
        }
        return rest;
    }
};

QByteArray delta(const char *content) {
    return QByteArray("data: {\"choices\":[{\"delta\":{\"content\":\"") + content + "\"}}]}\n\n";
}

class ProofreadControllerTest : public ::testing::Test {
protected:
    ProofreadControllerTest()
        : settings_(dir_.filePath(QStringLiteral("config.json"))),
          controller_(settings_, QStringLiteral("en"), nullptr, factory(), &keys_),
          emitted_(controller_) {
        keys_.write(QStringLiteral("openai"), KEY);
    }

    // Every OpenAI provider talks to the loopback service.
    ProofreadController::ProviderFactory factory() {
        return [this](const ProofreadProviderClass &provider_class, const QString &api_key,
                      const QString &model) -> std::unique_ptr<ProofreadProvider> {
            if (provider_class.info.id == "openai") {
                return std::make_unique<OpenAIProofreader>(api_key, model,
                                                           server_.base_url(QStringLiteral("/v1")));
            }
            return provider_class.create(api_key, model);
        };
    }

    void wait_for_outcome() {
        ASSERT_TRUE(testing::wait_until([this] { return emitted_.ended(); }));
    }

    QTemporaryDir dir_;
    ServiceServer server_;
    MemoryStore keys_;
    SettingsService settings_;
    ProofreadController controller_;
    Emitted emitted_;
    testing::LogCapture log_{"dikto.proofread"};
};

TEST_F(ProofreadControllerTest, AManualRequestStreamsIntoAPreviewAndEndsInItsDiff) {
    server_.reply("/v1/chat/completions",
                  {200, {delta("I have"), delta(" an apple"), "data: [DONE]\n\n"}, false});
    settings_.setProofreadCustomPrompt(QStringLiteral("Fix it."));
    const QString original = QStringLiteral("i has a apple");

    controller_.request(original, QStringLiteral("light"), QStringLiteral("openai"));
    EXPECT_TRUE(controller_.busy());
    // While the first runs, another request is dropped without a word.
    controller_.request(QStringLiteral("other text"), QStringLiteral("light"),
                        QStringLiteral("openai"));
    EXPECT_FALSE(controller_.request_automatic(QStringLiteral("other text"),
                                               QStringLiteral("light"), QStringLiteral("openai")));
    wait_for_outcome();

    EXPECT_FALSE(controller_.busy());
    const QString corrected = QStringLiteral("I have an apple");
    EXPECT_EQ(emitted_.without_chunks(),
              (std::vector<QStringList>{
                  {"busyChanged", "true"},
                  {"busyChanged", "false"},
                  {"previewReady", original, corrected, diff_html(original, corrected)}}));
    // The preview opens with the first piece and only grows; the whole answer is previewReady's.
    QString shown;
    for (const QStringList &entry : emitted_.signals_seen) {
        if (entry.front() == "previewChunk") {
            EXPECT_TRUE(entry.at(1).startsWith(shown) && corrected.startsWith(entry.at(1)));
            shown = entry.at(1);
        }
    }
    EXPECT_TRUE(shown.startsWith(QStringLiteral("I have")));
    const std::vector<ServiceServer::Received> received = server_.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].header("Authorization"), "Bearer " + KEY.toStdString());
    EXPECT_TRUE(received[0].body.contains(R"({"role":"system","content":"Fix it."})"));
    EXPECT_FALSE(emitted_.mentions(KEY));
}

// A stream faster than the window queued a copy of the whole answer per piece: 50,000 pieces
// reached gigabytes. While the window is busy, pieces only replace the one waiting preview.
TEST_F(ProofreadControllerTest, AFastStreamWaitsAsOneLatestPreviewNotPieceByPiece) {
    ServiceServer::Reply reply{200, {}, false};
    QString answer;
    for (int piece = 0; piece < 150; ++piece) {
        reply.chunks.push_back(delta("word "));
        answer += QStringLiteral("word ");
    }
    reply.chunks.push_back("data: [DONE]\n\n");
    server_.reply("/v1/chat/completions", reply);

    controller_.request(QStringLiteral("text"), QStringLiteral("light"), QStringLiteral("openai"));
    // The window is busy for the whole stream and a little after.
    while (server_.last_write() == std::chrono::steady_clock::time_point{} ||
           std::chrono::steady_clock::now() - server_.last_write() <
               std::chrono::milliseconds(300)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    wait_for_outcome();

    const auto previews =
        std::count_if(emitted_.signals_seen.begin(), emitted_.signals_seen.end(),
                      [](const QStringList &entry) { return entry.front() == "previewChunk"; });
    EXPECT_GE(previews, 1);
    EXPECT_LE(previews, 2) << "the stream took about 300 ms in 151 writes";
    EXPECT_EQ(emitted_.signals_seen.back(),
              (QStringList{"previewReady", "text", answer.trimmed(),
                           diff_html(QStringLiteral("text"), answer.trimmed())}));
}

// A control character or a right-to-left override in the answer never reaches the editor or
// the delivery.
TEST_F(ProofreadControllerTest, TheAnswerArrivesWithoutControlCharacters) {
    server_.reply("/v1/chat/completions",
                  {200,
                   {delta("I have\\u0000 an"), delta(" apple\\u202e\\u0007"), "data: [DONE]\n\n"},
                   false});
    const QString original = QStringLiteral("i has a apple");
    EXPECT_TRUE(
        controller_.request_automatic(original, QStringLiteral("light"), QStringLiteral("openai")));
    wait_for_outcome();
    EXPECT_EQ(emitted_.without_chunks().back(),
              (QStringList{"automaticReady", original, QStringLiteral("I have an apple")}));
}

TEST_F(ProofreadControllerTest, AServiceFailureArrivesWithItsMessageAndHint) {
    // The service echoes the key it was sent in a message that is quoted; the key must reach
    // neither the user nor the log.
    server_.reply("/v1/chat/completions",
                  {500, {"{\"error\":\"bad key " + KEY.toUtf8() + "\"}"}, false});
    const QString message = QStringLiteral("OpenAI: HTTP 500: {\"error\":\"bad key [key]\"}");
    const QString hint;

    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic" : "manual");
        emitted_.signals_seen.clear();
        const QString text = QStringLiteral("some text");
        if (automatic) {
            EXPECT_TRUE(controller_.request_automatic(text, QStringLiteral("standard"),
                                                      QStringLiteral("openai")));
        } else {
            controller_.request(text, QStringLiteral("standard"), QStringLiteral("openai"));
        }
        wait_for_outcome();

        const QStringList outcome = automatic ? QStringList{"automaticFailed", text, message, hint}
                                              : QStringList{"failed", message, hint};
        EXPECT_EQ(
            emitted_.without_chunks(),
            (std::vector<QStringList>{{"busyChanged", "true"}, {"busyChanged", "false"}, outcome}));
        EXPECT_FALSE(emitted_.mentions(KEY));
    }

    EXPECT_EQ(log_.messages(),
              (std::vector<std::string>{"Proofreading failed (provider=openai, level=standard, "
                                        "automatic=false, error=ProofreadError)",
                                        "Proofreading failed (provider=openai, level=standard, "
                                        "automatic=true, error=ProofreadError)"}));
}

TEST_F(ProofreadControllerTest, AProviderThatCannotBeBuiltFailsAtOnceWithoutBecomingBusy) {
    struct Case {
        QString provider;
        QStringList manual;
    };
    const Case cases[] = {
        {QStringLiteral("anthropic"),
         {"failed", "no API key stored for Anthropic", "Add one under Cloud providers."}},
        {QStringLiteral("nowhere"), {"failed", "unknown proofread provider: nowhere", ""}},
    };
    for (const Case &failure : cases) {
        SCOPED_TRACE(failure.provider.toStdString());
        emitted_.signals_seen.clear();
        controller_.request(QStringLiteral("text"), QStringLiteral("light"), failure.provider);
        EXPECT_EQ(emitted_.signals_seen, (std::vector<QStringList>{failure.manual}));

        emitted_.signals_seen.clear();
        EXPECT_FALSE(controller_.request_automatic(QStringLiteral("text"), QStringLiteral("light"),
                                                   failure.provider));
        QStringList automatic = failure.manual;
        automatic[0] = QStringLiteral("text");
        automatic.prepend(QStringLiteral("automaticFailed"));
        EXPECT_EQ(emitted_.signals_seen, (std::vector<QStringList>{automatic}));
        EXPECT_FALSE(controller_.busy());
    }
}

TEST_F(ProofreadControllerTest, ThePromptLanguageIsTheLanguageHintElseTheInterfaceLanguage) {
    ProofreadController swedish_ui(settings_, QStringLiteral("sv"), nullptr, factory(), &keys_);
    struct Case {
        QString hint;
        ProofreadController *controller;
        QString prompt_language;
    };
    const Case cases[] = {{QStringLiteral("sv"), &controller_, QStringLiteral("sv")},
                          {QStringLiteral("auto"), &controller_, QStringLiteral("en")},
                          {QStringLiteral("auto"), &swedish_ui, QStringLiteral("sv")},
                          {QStringLiteral("en"), &swedish_ui, QStringLiteral("en")}};
    for (const Case &language : cases) {
        SCOPED_TRACE(language.hint.toStdString());
        settings_.setLanguageHint(language.hint);
        ASSERT_EQ(settings_.languageHint(), language.hint);
        EXPECT_EQ(language.controller->promptPreview(QStringLiteral("standard")),
                  load_prompt(QStringLiteral("standard"), language.prompt_language));
    }
    EXPECT_NE(load_prompt(QStringLiteral("standard"), QStringLiteral("sv")),
              load_prompt(QStringLiteral("standard"), QStringLiteral("en")));
    EXPECT_EQ(controller_.promptPreview(QStringLiteral("shout")), QString());
}

TEST_F(ProofreadControllerTest, RecordsWhatASuccessfulRequestUsedOnlyWhileTrackingIsOn) {
    const auto tracker = std::make_shared<usage::UsageTracker>(
        dir_.filePath(QStringLiteral("usage.db")).toStdString());
    ProofreadController tracked(settings_, QStringLiteral("en"), nullptr, factory(), &keys_,
                                tracker);
    Emitted seen(tracked);
    const QByteArray answer =
        delta("Fine.") +
        R"(data: {"choices":[],"usage":{"prompt_tokens":120,"completion_tokens":8,"cost":0.0000135}})"
        "\n\ndata: [DONE]\n\n";
    const auto run = [&](bool tracking) {
        settings_.setUsageTrackingEnabled(tracking);
        seen.signals_seen.clear();
        server_.reply("/v1/chat/completions", {200, {answer}, false});
        tracked.request(QStringLiteral("fine"), QStringLiteral("light"), QStringLiteral("openai"));
        ASSERT_TRUE(testing::wait_until([&] { return seen.ended(); }));
    };

    run(false);
    EXPECT_TRUE(tracker->daily_summary().empty());

    run(true);
    const std::vector<usage::UsageRow> rows = tracker->daily_summary();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].provider, "openai");
    EXPECT_EQ(rows[0].model, "proofread:" + OpenAIProofreader(KEY, {}, {}).model());
    EXPECT_EQ(rows[0].events, 1);
    EXPECT_EQ(rows[0].audio_ms, 0);
    EXPECT_EQ(rows[0].tokens_in, 120);
    EXPECT_EQ(rows[0].tokens_out, 8);
    EXPECT_EQ(rows[0].cost_uusd, std::optional<std::int64_t>(14));

    // A failed request records nothing.
    server_.reply("/v1/chat/completions", {500, {"{}"}, false});
    seen.signals_seen.clear();
    tracked.request(QStringLiteral("fine"), QStringLiteral("light"), QStringLiteral("openai"));
    ASSERT_TRUE(testing::wait_until([&] { return seen.ended(); }));
    EXPECT_EQ(tracker->daily_summary().at(0).events, 1);
}

TEST_F(ProofreadControllerTest, BlankTextStartsNothing) {
    controller_.request(QStringLiteral(" \n\t"), QStringLiteral("light"), QStringLiteral("openai"));
    EXPECT_FALSE(
        controller_.request_automatic({}, QStringLiteral("light"), QStringLiteral("openai")));
    EXPECT_TRUE(emitted_.signals_seen.empty());
    EXPECT_TRUE(server_.received().empty());
}

}  // namespace
}  // namespace dikto::proofread
