// SPDX-License-Identifier: MIT
#include "core/proofread/openai_compat_proofreader.h"
#include "service_server.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dikto::proofread {
namespace {

using testing::ServiceServer;

const QString KEY = QStringLiteral("sk-test-secret-4711");
const QString SYSTEM = QStringLiteral("Fix it.");

QByteArray delta(const char *content) {
    return QByteArray("data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"") + content +
           "\"}}]}\n\n";
}

QByteArray usage(const char *cost) {
    return QByteArray(
               "data: {\"choices\":[],\"usage\":{\"prompt_tokens\":42,"
               "\"completion_tokens\":7,\"cost\":") +
           cost + "}}\n\n";
}

ProofreadResult run(OpenAICompatProofreader &provider, const QString &text,
                    std::vector<QString> *chunks = nullptr) {
    return provider.proofread(
        text, QStringLiteral("light"), QStringLiteral("en"),
        [chunks](const QString &answer) {
            if (chunks != nullptr) {
                chunks->push_back(answer);
            }
        },
        SYSTEM);
}

ProofreadError proofread_error(OpenAICompatProofreader &provider) {
    try {
        run(provider, QStringLiteral("text"));
    } catch (const ProofreadError &error) {
        return error;
    }
    ADD_FAILURE() << "no ProofreadError";
    return ProofreadError({});
}

TEST(OpenAICompatProofreader, StreamsTheAnswerWithTheFinalUsageAndCost) {
    ServiceServer server;
    server.reply(
        "/v1/chat/completions",
        {200,
         {": keep-alive comment\n\n", "event: ignored\n", delta(" Hello"),
          "data: {\"choices\":[{\"delta\":{\"role\":\"assistant\",\"content\":null}}]}\n\n",
          "data: not json\n\n", delta(", wor").left(20), delta(", wor").mid(20), delta("ld. "),
          usage("0.0000135"), "data: [DONE]\n\n", delta(" after done")},
         false});
    OpenAIProofreader provider(KEY, {}, server.base_url(QStringLiteral("/v1")));
    std::vector<QString> chunks;
    const ProofreadResult result = run(provider, QStringLiteral("hello world"), &chunks);

    EXPECT_EQ(result, (ProofreadResult{QStringLiteral("Hello, world."), 42, 7, 14}));
    EXPECT_EQ(chunks, (std::vector<QString>{QStringLiteral(" Hello"), QStringLiteral(" Hello, wor"),
                                            QStringLiteral(" Hello, world. ")}));
    const std::vector<ServiceServer::Received> received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].header("Authorization"), "Bearer " + KEY.toStdString());
    EXPECT_FALSE(received[0].has_header("x-api-key"));
    EXPECT_EQ(received[0].body,
              "{\"model\":\"gpt-5.4-nano\",\"temperature\":0,\"max_completion_tokens\":320,"
              "\"stream\":true,"
              "\"stream_options\":{\"include_usage\":true},\"messages\":[{\"role\":\"system\","
              "\"content\":\"Fix it.\"},{\"role\":\"user\",\"content\":\"hello world\"}]}");
}

// OpenAI's reasoning models answer 400 to a temperature other than their default. The request is
// sent again without it, once, and the model's later requests leave it out. OpenRouter keeps the
// older form and its errors.
TEST(OpenAICompatProofreader, AModelThatRefusesATemperatureIsAskedAgainWithoutOne) {
    const QByteArray refusal =
        "{\"error\":{\"message\":\"Unsupported value: 'temperature' does not support 0 with "
        "this model. Only the default (1) value is supported.\",\"type\":"
        "\"invalid_request_error\",\"param\":\"temperature\",\"code\":\"unsupported_value\"}}";
    ServiceServer server;
    server.reply_if_body_contains("/chat/completions", "\"temperature\"", {400, {refusal}, false});
    server.reply("/chat/completions", {200, {delta("Fixed."), "data: [DONE]\n\n"}, false});

    OpenAIProofreader first(KEY, QStringLiteral("o-reasoner"), server.base_url());
    EXPECT_EQ(run(first, QStringLiteral("fixd")).text, QStringLiteral("Fixed."));
    OpenAIProofreader later(KEY, QStringLiteral("o-reasoner"), server.base_url());
    EXPECT_EQ(run(later, QStringLiteral("fixd")).text, QStringLiteral("Fixed."));
    std::vector<ServiceServer::Received> received = server.received();
    ASSERT_EQ(received.size(), 3u) << "one refusal, one retry, then no refusal again";
    EXPECT_TRUE(received[0].body.contains("\"temperature\":0"));
    EXPECT_FALSE(received[1].body.contains("temperature"));
    EXPECT_FALSE(received[2].body.contains("temperature"));
    for (const ServiceServer::Received &request : received) {
        EXPECT_TRUE(request.body.contains("\"max_completion_tokens\":"));
        EXPECT_FALSE(request.body.contains("\"max_tokens\""));
    }

    OpenAIProofreader other_model(KEY, QStringLiteral("gpt-4.1-mini"), server.base_url());
    run(other_model, QStringLiteral("fixd"));
    ASSERT_EQ(server.received().size(), 5u);
    EXPECT_TRUE(server.received()[3].body.contains("\"temperature\":0"))
        << "only the model that refused loses its temperature";

    OpenRouterProofreader router(KEY, QStringLiteral("o-reasoner"), server.base_url());
    EXPECT_EQ(proofread_error(router).message().left(26),
              QStringLiteral("OpenRouter: HTTP 400: {\"er"));
    EXPECT_TRUE(server.received().back().body.contains("\"max_tokens\":"));

    ServiceServer other_refusal;
    other_refusal.reply("/chat/completions",
                        {400, {"{\"error\":{\"message\":\"messages: too long\"}}"}, false});
    OpenAIProofreader not_retried(KEY, {}, other_refusal.base_url());
    EXPECT_EQ(proofread_error(not_retried).message(),
              QStringLiteral("OpenAI: HTTP 400: {\"error\":{\"message\":\"messages: too long\"}}"));
    EXPECT_EQ(other_refusal.received().size(), 1u) << "another 400 is not sent again";
}

TEST(OpenAICompatProofreader, TheReportedCostRoundsHalvesToEven) {
    const std::pair<const char *, std::optional<std::int64_t>> cases[] = {
        {"0.0000025", 2}, {"0.0000135", 14}, {"0.001234", 1234}, {"0", 0}, {"null", std::nullopt}};
    for (const auto &[cost, micro_dollars] : cases) {
        ServiceServer server;
        server.reply("/chat/completions", {200, {delta("Hi"), usage(cost)}, false});
        OpenRouterProofreader provider(KEY, {}, server.base_url());
        EXPECT_EQ(run(provider, QStringLiteral("hi")).cost_uusd, micro_dollars) << cost;
    }
}

struct FailureCase {
    int status;
    QString message;
    QString hint;
};

TEST(OpenAICompatProofreader, ErrorStatusesNameTheServiceButNeverTheKey) {
    // The key echoed whole, then again across the quoted length, where a cut shows its start.
    const QByteArray long_body =
        "{\"error\":\"bad key " + KEY.toUtf8() + " " + QByteArray(152, 'r') + KEY.toUtf8() + "\"}";
    const QString key_hint = QStringLiteral("Check the API key under Cloud providers.");
    const FailureCase cases[] = {
        {401, QStringLiteral("OpenAI: authentication failed (HTTP 401)"), key_hint},
        {403, QStringLiteral("OpenAI: authentication failed (HTTP 403)"), key_hint},
        {429,
         QStringLiteral("OpenAI: HTTP 429: ") + QStringLiteral("{\"error\":\"bad key [key] ") +
             QString(152, 'r') + QStringLiteral("[key]\"}"),
         {}},
        {500,
         QStringLiteral("OpenAI: HTTP 500: ") + QStringLiteral("{\"error\":\"bad key [key] ") +
             QString(152, 'r') + QStringLiteral("[key]\"}"),
         {}},
    };
    for (const FailureCase &failure : cases) {
        ServiceServer server;
        server.reply("/chat/completions", {failure.status, {long_body}, false});
        OpenAIProofreader provider(KEY, {}, server.base_url());
        const ProofreadError error = proofread_error(provider);
        EXPECT_EQ(error.message(), failure.message);
        EXPECT_EQ(error.hint(), failure.hint);
        EXPECT_FALSE(error.message().contains(KEY.left(8)));
        EXPECT_FALSE(error.message().contains(KEY.right(8)));
    }
}

TEST(OpenAICompatProofreader, AnAnswerWithoutTextIsAnError) {
    ServiceServer server;
    server.reply("/chat/completions", {200, {delta("  "), usage("null"), "data: [DONE]\n"}, false});
    OpenRouterProofreader provider(KEY, {}, server.base_url());
    EXPECT_EQ(proofread_error(provider).message(), QStringLiteral("OpenRouter: empty response"));
}

TEST(OpenAICompatProofreader, TransportFailuresPassUnwrapped) {
    OpenAIProofreader refused(KEY, {}, ServiceServer::refusing_base_url());
    try {
        run(refused, QStringLiteral("text"));
        FAIL() << "no error";
    } catch (const ProofreadError &) {
        FAIL() << "a transport failure is not wrapped";
    } catch (const std::runtime_error &error) {
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains(KEY));
    }

    ServiceServer server;
    server.reply("/chat/completions", {200, {delta("Half")}, /*stall=*/true});
    OpenAIProofreader stalled(KEY, {}, server.base_url());
    stalled.set_http_limits({std::chrono::seconds(1), std::chrono::seconds(1)});
    EXPECT_THROW(run(stalled, QStringLiteral("text")), std::runtime_error);
}

TEST(OpenAICompatProofreader, AHugeErrorBodyOrEndlessLineIsCutShort) {
    ServiceServer server;
    const QByteArray megabyte(1024 * 1024, 'e');
    server.reply("/v1/chat/completions", {500, std::vector<QByteArray>(20, megabyte), false});
    OpenAIProofreader failing(KEY, {}, server.base_url(QStringLiteral("/v1")));
    EXPECT_EQ(proofread_error(failing).message(),
              QStringLiteral("OpenAI: HTTP 500: ") + QString(200, QLatin1Char('e')));

    server.reply("/chat/completions",
                 {200, std::vector<QByteArray>(20, "data: " + megabyte), false});
    OpenAIProofreader endless(KEY, {}, server.base_url());
    try {
        run(endless, QStringLiteral("text"));
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "the server sent a line longer than 4 MiB");
    }
}

TEST(OpenAICompatProofreader, TheConnectionTestListsTheModels) {
    ServiceServer server;
    server.reply("/v1/models", {200, {"{\"data\":[]}"}, false});
    EXPECT_EQ(OpenAIProofreader(KEY, {}, server.base_url(QStringLiteral("/v1"))).test_connection(),
              std::make_pair(true, QStringLiteral("OpenAI: OK")));
    EXPECT_EQ(server.received().at(0).header("Authorization"), "Bearer " + KEY.toStdString());

    server.reply("/v1/models", {401, {"{\"error\":\"bad key\"}"}, false});
    EXPECT_EQ(OpenAIProofreader(KEY, {}, server.base_url(QStringLiteral("/v1"))).test_connection(),
              std::make_pair(false, QStringLiteral("OpenAI: authentication failed (HTTP 401)")));
}

}  // namespace
}  // namespace dikto::proofread
