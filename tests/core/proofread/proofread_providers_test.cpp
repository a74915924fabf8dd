// SPDX-License-Identifier: MIT
#include "core/proofread/proofread_providers.h"

#include <gtest/gtest.h>

#include <string_view>

namespace dikto::proofread {
namespace {

struct Expected {
    std::string_view id;
    std::string_view name;
    std::string_view default_model;
    bool requires_key;
};

TEST(ProofreadProviders, TheLocalServerComesFirstAndNeedsNoKey) {
    const Expected expected[] = {
        {"ollama", "Ollama (local)", "gemma3", false},
        {"openrouter", "OpenRouter", "google/gemma-3-12b-it", true},
        {"openai", "OpenAI", "gpt-5.4-nano", true},
        {"anthropic", "Anthropic", "claude-haiku-4-5", true},
    };
    ASSERT_EQ(PROOFREAD_PROVIDERS.size(), std::size(expected));
    for (std::size_t i = 0; i < PROOFREAD_PROVIDERS.size(); ++i) {
        const ProofreadProviderClass &provider_class = PROOFREAD_PROVIDERS[i];
        EXPECT_EQ(provider_class.info.id, expected[i].id);
        EXPECT_EQ(provider_class.info.name, expected[i].name);
        EXPECT_EQ(provider_class.info.default_model, expected[i].default_model);
        EXPECT_EQ(provider_class.info.requires_key, expected[i].requires_key);

        const QString id = QString::fromUtf8(expected[i].id.data(), expected[i].id.size());
        ASSERT_EQ(find_proofread_provider(id), &provider_class);
        const auto made = provider_class.create(QStringLiteral("key"), {});
        EXPECT_EQ(made->id(), id);
        EXPECT_EQ(made->model().toStdString(), expected[i].default_model);
        EXPECT_EQ(provider_class.create({}, QStringLiteral("mine"))->model(),
                  QStringLiteral("mine"));
    }
    EXPECT_EQ(find_proofread_provider(QStringLiteral("groq")), nullptr);
    EXPECT_EQ(find_proofread_provider(QStringLiteral("Ollama")), nullptr);
}

}  // namespace
}  // namespace dikto::proofread
