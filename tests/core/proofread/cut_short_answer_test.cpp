// SPDX-License-Identifier: MIT
#include "core/proofread/anthropic_proofreader.h"
#include "core/proofread/ollama_proofreader.h"
#include "core/proofread/openai_compat_proofreader.h"
#include "service_server.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dikto::proofread {
namespace {

using testing::ServiceServer;

// An answer that stopped at the service's output limit is not the whole text: each service says
// so in its own way, and each is a failure of proofreading, so that the original is used.
TEST(CutShortAnswer, AnAnswerStoppedAtItsLimitIsAFailure) {
    struct Case {
        const char *service;
        const char *path;
        std::vector<QByteArray> lines;
        std::function<std::unique_ptr<ProofreadProvider>(const QString &base)> make;
    };
    const Case cases[] = {
        {"OpenAI",
         "/chat/completions",
         {"data: {\"choices\":[{\"delta\":{\"content\":\"The first half of\"}}]}\n\n",
          "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"length\"}]}\n\n",
          "data: [DONE]\n\n"},
         [](const QString &base) {
             return std::make_unique<OpenAIProofreader>(QStringLiteral("sk"), QString(), base);
         }},
        {"Anthropic",
         "/v1/messages",
         {"event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"delta\":"
          "{\"type\":\"text_delta\",\"text\":\"The first half of\"}}\n\n",
          "event: message_delta\ndata: {\"type\":\"message_delta\",\"delta\":{\"stop_reason\":"
          "\"max_tokens\"},\"usage\":{\"output_tokens\":320}}\n\n"},
         [](const QString &base) {
             return std::make_unique<AnthropicProofreader>(QStringLiteral("sk"), QString(), base);
         }},
        {"Ollama",
         "/api/chat",
         {"{\"message\":{\"role\":\"assistant\",\"content\":\"The first half of\"},"
          "\"done\":false}\n",
          "{\"message\":{\"role\":\"assistant\",\"content\":\"\"},\"done\":true,"
          "\"done_reason\":\"length\",\"eval_count\":320}\n"},
         [](const QString &base) {
             return std::make_unique<OllamaProofreader>(QString(), QString(), base);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.service);
        ServiceServer server;
        server.reply(c.path, {200, c.lines, false});
        const std::unique_ptr<ProofreadProvider> provider = c.make(server.base_url());
        try {
            provider->proofread(QStringLiteral("the first half of a long dictation"),
                                QStringLiteral("light"), QStringLiteral("en"), {},
                                QStringLiteral("Fix it."));
            ADD_FAILURE() << "a cut-short answer was taken as the whole text";
        } catch (const ProofreadError &error) {
            EXPECT_TRUE(error.message().endsWith(": the answer reached its length limit"))
                << error.message().toStdString();
            EXPECT_EQ(error.hint(), "Proofreading stopped early; the original text was used.");
        }
    }
}

}  // namespace
}  // namespace dikto::proofread
