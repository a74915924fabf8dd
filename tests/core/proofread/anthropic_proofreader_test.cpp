// SPDX-License-Identifier: MIT
#include "core/proofread/anthropic_proofreader.h"
#include "service_server.h"

#include <gtest/gtest.h>

namespace dikto::proofread {
namespace {

using testing::ServiceServer;

const QString KEY = QStringLiteral("sk-ant-test-secret-4711");

QByteArray event(const char *type, const QByteArray &data) {
    return QByteArray("event: ") + type + "\ndata: " + data + "\n\n";
}

QByteArray text_delta(const char *text) {
    return event("content_block_delta",
                 QByteArray("{\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":"
                            "\"text_delta\",\"text\":\"") +
                     text + "\"}}");
}

const QByteArray MESSAGE_START = event(
    "message_start",
    "{\"type\":\"message_start\",\"message\":{\"id\":\"msg_1\",\"usage\":{\"input_tokens\":25,"
    "\"output_tokens\":1}}}");
const QByteArray MESSAGE_DELTA =
    event("message_delta",
          "{\"type\":\"message_delta\",\"delta\":{\"stop_reason\":\"end_turn\"},\"usage\":{"
          "\"output_tokens\":15}}");

ProofreadResult run(AnthropicProofreader &provider, std::vector<QString> *chunks = nullptr) {
    return provider.proofread(
        QStringLiteral("hello world"), QStringLiteral("light"), QStringLiteral("en"),
        [chunks](const QString &answer) {
            if (chunks != nullptr) {
                chunks->push_back(answer);
            }
        },
        QStringLiteral("Fix it."));
}

TEST(AnthropicProofreader, StreamsTheAnswerFromTheMessageEvents) {
    ServiceServer server;
    server.reply("/v1/messages",
                 {200,
                  {MESSAGE_START,
                   event("content_block_start", "{\"type\":\"content_block_start\",\"index\":0}"),
                   event("ping", "{\"type\": \"ping\"}"), text_delta("Hello,"), "data: {broken\n\n",
                   text_delta(" world. "), MESSAGE_DELTA,
                   event("message_stop", "{\"type\":\"message_stop\"}")},
                  false});
    AnthropicProofreader provider(KEY, {}, server.base_url());
    std::vector<QString> chunks;
    EXPECT_EQ(run(provider, &chunks),
              (ProofreadResult{QStringLiteral("Hello, world."), 25, 15, std::nullopt}));
    EXPECT_EQ(chunks,
              (std::vector<QString>{QStringLiteral("Hello,"), QStringLiteral("Hello, world. ")}));
    const ServiceServer::Received request = server.received().at(0);
    EXPECT_EQ(request.header("x-api-key"), KEY.toStdString());
    EXPECT_EQ(request.header("anthropic-version"), "2023-06-01");
    EXPECT_FALSE(request.has_header("Authorization"));
    EXPECT_EQ(request.body,
              "{\"model\":\"claude-haiku-4-5\",\"max_tokens\":320,\"temperature\":0,\"stream\":"
              "true,\"system\":\"Fix it.\",\"messages\":[{\"role\":\"user\",\"content\":\"hello "
              "world\"}]}");
}

TEST(AnthropicProofreader, AnAnswerWithoutTextIsEmptyNotAnError) {
    ServiceServer server;
    server.reply("/v1/messages", {200, {MESSAGE_START, MESSAGE_DELTA}, false});
    AnthropicProofreader provider(KEY, {}, server.base_url());
    EXPECT_EQ(run(provider), (ProofreadResult{QString(), 25, 15, std::nullopt}));
}

TEST(AnthropicProofreader, AWrongKeyIsReportedWithTheKeyHint) {
    ServiceServer server;
    server.reply("/v1/messages", {401, {"{\"type\":\"error\"}"}, false});
    AnthropicProofreader provider(KEY, {}, server.base_url());
    try {
        run(provider);
        FAIL() << "no error";
    } catch (const ProofreadError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Anthropic: authentication failed (HTTP 401)"));
        EXPECT_EQ(error.hint(), QStringLiteral("Check the API key under Cloud providers."));
    }
}

TEST(AnthropicProofreader, TheConnectionTestSendsBothHeaders) {
    ServiceServer server;
    server.reply("/v1/models", {200, {"{\"data\":[]}"}, false});
    EXPECT_EQ(AnthropicProofreader(KEY, {}, server.base_url()).test_connection(),
              std::make_pair(true, QStringLiteral("Anthropic: OK")));
    const ServiceServer::Received request = server.received().at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.header("x-api-key"), KEY.toStdString());
    EXPECT_EQ(request.header("anthropic-version"), "2023-06-01");
}

}  // namespace
}  // namespace dikto::proofread
