// SPDX-License-Identifier: MIT
#include "core/proofread/ollama_proofreader.h"
#include "service_server.h"

#include <gtest/gtest.h>

namespace dikto::proofread {
namespace {

using testing::ServiceServer;

const QString SYSTEM = QStringLiteral("Fix it.");

ServiceServer::Reply chat(std::vector<QByteArray> lines, int status = 200) {
    return {status, std::move(lines), false};
}

ProofreadError proofread_error(OllamaProofreader &provider, const QString &text) {
    try {
        provider.proofread(text, QStringLiteral("light"), QStringLiteral("en"), {}, SYSTEM);
    } catch (const ProofreadError &error) {
        return error;
    }
    ADD_FAILURE() << "no ProofreadError";
    return ProofreadError({});
}

TEST(OllamaProofreader, StreamsTheAnswerAndReportsTheCounts) {
    ServiceServer server;
    server.reply(
        "/api/chat",
        chat({"{\"message\":{\"role\":\"assistant\",\"content\":\" Hello\"},\"done\":false}\n",
              "\n{\"message\":{\"role\":\"assistant\",\"content\":\"\"},\"done\":false}\n"
              "{\"message\":{\"role\":\"assistant\",\"content\":\", wor",
              "ld. \"},\"done\":false}\r\n",
              "{\"done\": true, \"prompt_eval_count\": 31, \"eval_count\": 12}\n"}));
    OllamaProofreader provider({}, QStringLiteral("gemma3:12b"), server.base_url());
    std::vector<QString> chunks;
    const ProofreadResult result = provider.proofread(
        QStringLiteral(" hello world "), QStringLiteral("light"), QStringLiteral("en"),
        [&](const QString &answer) { chunks.push_back(answer); }, SYSTEM);

    EXPECT_EQ(result, (ProofreadResult{QStringLiteral("Hello, world."), 31, 12, std::nullopt}));
    EXPECT_EQ(chunks,
              (std::vector<QString>{QStringLiteral(" Hello"), QStringLiteral(" Hello, world. ")}));
    const std::vector<ServiceServer::Received> received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].header("Content-Type"), "application/json");
    EXPECT_FALSE(received[0].has_header("Authorization"));
    EXPECT_EQ(received[0].body,
              "{\"model\":\"gemma3:12b\",\"messages\":[{\"role\":\"system\",\"content\":\"Fix "
              "it.\"},{\"role\":\"user\",\"content\":\" hello world \"}],\"stream\":true,"
              "\"options\":{\"temperature\":0,\"num_predict\":320}}");
}

TEST(OllamaProofreader, AnErrorStatusKeepsTheStartOfTheBody) {
    ServiceServer server;
    const QByteArray body = "{\"error\":\"model 'gemma3' not found\"}" + QByteArray(300, ' ');
    server.reply("/api/chat", chat({body.left(100), body.mid(100)}, 404));
    OllamaProofreader provider({}, {}, server.base_url());
    const ProofreadError error = proofread_error(provider, QStringLiteral("text"));
    EXPECT_EQ(error.message(),
              QStringLiteral("Ollama (local): HTTP 404: ") + QString::fromUtf8(body.left(200)));
    EXPECT_EQ(error.hint(), QString());
}

TEST(OllamaProofreader, AnUnreadableStreamOrNoServerSaysHowToStartOllama) {
    ServiceServer server;
    server.reply("/api/chat",
                 chat({"{\"message\":{\"content\":\"Hi\"}}\n", "<html>oops</html>\n"}));
    const QString hint = QStringLiteral(
        "Is Ollama running? Install from https://ollama.com and run `ollama pull gemma3`.");
    for (const QString &base : {server.base_url(), ServiceServer::refusing_base_url()}) {
        OllamaProofreader provider({}, {}, base);
        const ProofreadError error = proofread_error(provider, QStringLiteral("text"));
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Ollama unreachable: ")))
            << error.message().toStdString();
        EXPECT_EQ(error.hint(), hint);
    }
}

TEST(OllamaProofreader, AnEmptyAnswerIsAnError) {
    ServiceServer server;
    server.reply("/api/chat", chat({"{\"message\":{\"content\":\"  \\n\"}}\n",
                                    "{\"done\":true,\"prompt_eval_count\":null}\n"}));
    OllamaProofreader provider({}, {}, server.base_url());
    EXPECT_EQ(proofread_error(provider, QStringLiteral("text")).message(),
              QStringLiteral("Ollama (local): empty response"));
}

TEST(OllamaProofreader, TheConnectionTestLooksForTheModel) {
    ServiceServer server;
    server.reply("/api/tags",
                 chat({"{\"models\":[{\"name\":\"llama3:8b\"},{\"name\":\"gemma3:12b\"},"
                       "{\"name\":\"mistral-nemo:latest\"}]}"}));
    EXPECT_EQ(OllamaProofreader({}, {}, server.base_url()).test_connection(),
              std::make_pair(true, QStringLiteral("Ollama (local): OK (gemma3 available)")));
    EXPECT_EQ(OllamaProofreader({}, QStringLiteral("mistral"), server.base_url()).test_connection(),
              std::make_pair(true, QStringLiteral("Ollama (local): running, but mistral is not "
                                                  "pulled — run `ollama pull mistral`")));
    const auto [ok, message] =
        OllamaProofreader({}, {}, ServiceServer::refusing_base_url()).test_connection();
    EXPECT_FALSE(ok);
    EXPECT_FALSE(message.isEmpty());
}

}  // namespace
}  // namespace dikto::proofread
