// SPDX-License-Identifier: MIT
#include "core/usage/pricing.h"
#include "core/engines/cloud/cloud_engines.h"
#include "core/proofread/proofread_providers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace dikto::usage {
namespace {

using Prices = Pricing::Prices;

Pricing table(std::map<QString, std::map<QString, Prices>> providers) {
    return Pricing{QStringLiteral("2026-12"), QStringLiteral("estimates"), std::move(providers)};
}

TEST(EstimateTest, PricesUsageTermByTermRoundingDown) {
    const Pricing pricing = table({
        {"openai",
         {{"whisper-1", {{AUDIO_UUSD_PER_HOUR, 360000}}},
          {"proofread:gpt-4o-mini", {{UUSD_PER_MTOK_IN, 150000}, {UUSD_PER_MTOK_OUT, 600000}}},
          {"out-only", {{UUSD_PER_MTOK_OUT, 600000}}},
          {"all", {{AUDIO_UUSD_PER_HOUR, 1}, {UUSD_PER_MTOK_IN, 1}, {UUSD_PER_MTOK_OUT, 1}}},
          {"empty", {}},
          {"huge", {{AUDIO_UUSD_PER_HOUR, std::numeric_limits<std::int64_t>::max()}}}}},
    });
    struct Case {
        const char *model;
        std::int64_t audio_ms, tokens_in, tokens_out;
        std::optional<std::int64_t> expected;
    };
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const Case cases[] = {
        {"whisper-1", 90'000, 0, 0, 9000},
        {"proofread:gpt-4o-mini", 0, 1234, 0, 185},  // 185.1
        {"proofread:gpt-4o-mini", 0, 1234, 1000, 185 + 600},
        {"out-only", 60'000, 0, 0, 0},  // priced, just not for audio
        // Each term on its own: 0.9 + 0.9 + 0.9 is 0, not 2.
        {"all", 3'240'000, 900'000, 900'000, 0},
        {"empty", 1000, 1000, 1000, std::nullopt},
        {"unknown", 1000, 1000, 1000, std::nullopt},
        {"huge", 7'200'000, 0, 0, max},  // no wrap-around
    };
    for (const Case &test_case : cases) {
        SCOPED_TRACE(test_case.model);
        EXPECT_EQ(
            estimate_uusd(pricing, QStringLiteral("openai"), QString::fromLatin1(test_case.model),
                          test_case.audio_ms, test_case.tokens_in, test_case.tokens_out),
            test_case.expected);
    }
    EXPECT_EQ(estimate_uusd(pricing, QStringLiteral("groq"), QStringLiteral("whisper-1"), 1000),
              std::nullopt);
}

class LoadPricingTest : public ::testing::Test {
protected:
    std::filesystem::path write(const char *name, const QByteArray &content) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path.toStdString();
    }
    std::filesystem::path missing() const {
        return dir_.filePath(QStringLiteral("none.json")).toStdString();
    }

    QTemporaryDir dir_;
};

const QByteArray BUILTIN = R"({
  "snapshot": "2026-12", "disclaimer": "Only estimates.",
  "providers": {
    "groq": {"whisper-large-v3-turbo": {"audio_uusd_per_hour": 40000},
             "whisper-large-v3": {"audio_uusd_per_hour": 111000}},
    "openai": {"whisper-1": {"audio_uusd_per_hour": 360000}}
  }
})";

TEST_F(LoadPricingTest, TheUserFileReplacesWholeModelsAndAddsOthers) {
    const auto user = write("user.json", R"({
      "snapshot": "ignored", "disclaimer": "ignored",
      "providers": {
        "groq": {"whisper-large-v3-turbo": {"audio_uusd_per_hour": 2.9},
                 "distil": {"audio_uusd_per_hour": -1.7, "uusd_per_mtok_in": "5", "note": true},
                 "listed": [1, 2]},
        "deepgram": {"nova-3": {"audio_uusd_per_hour": 258000}},
        "broken": "not an object"
      }
    })");

    const Pricing pricing = load_pricing(user, write("builtin.json", BUILTIN));

    EXPECT_EQ(pricing, (Pricing{"2026-12",
                                "Only estimates.",
                                {{"groq",
                                  {{"whisper-large-v3-turbo", {{AUDIO_UUSD_PER_HOUR, 2}}},
                                   {"whisper-large-v3", {{AUDIO_UUSD_PER_HOUR, 111000}}},
                                   {"distil", {{AUDIO_UUSD_PER_HOUR, -1}}}}},
                                 {"openai", {{"whisper-1", {{AUDIO_UUSD_PER_HOUR, 360000}}}}},
                                 {"deepgram", {{"nova-3", {{AUDIO_UUSD_PER_HOUR, 258000}}}}}}}));
}

TEST_F(LoadPricingTest, AFileThatCannotBeUsedCountsAsEmpty) {
    const QByteArray too_large = "{\"snapshot\": \"2026-12\", \"padding\": \"" +
                                 QByteArray(MAX_PRICE_FILE_BYTES, 'x') + "\"}";
    const std::vector<std::pair<const char *, std::filesystem::path>> unusable = {
        {"missing", missing()},
        {"not JSON", write("bad.json", "{\"snapshot\": ")},
        {"a list", write("list.json", "[1, 2]")},
        {"too large", write("large.json", too_large)},
        {"a folder", dir_.path().toStdString()},
    };
    for (const auto &[name, path] : unusable) {
        SCOPED_TRACE(name);
        EXPECT_EQ(load_pricing(missing(), path), Pricing{});
        EXPECT_EQ(load_pricing(path, write("builtin.json", BUILTIN)).providers.size(), 2u);
    }
    const Pricing nothing = load_pricing(missing(), missing());
    EXPECT_EQ(
        estimate_uusd(nothing, QStringLiteral("groq"), QStringLiteral("whisper-large-v3"), 1000),
        std::nullopt);
}

// Every cloud speech engine and cloud proofreading provider has a price for its default model, so
// an unpriced request of the default set-up still shows an estimate.
TEST(BuiltinPricingTest, PricesEveryCloudDefaultModel) {
    const Pricing pricing = load_pricing(std::filesystem::path("/nonexistent/pricing.user.json"));
    EXPECT_EQ(pricing.snapshot, QStringLiteral("2026-12"));
    EXPECT_FALSE(pricing.disclaimer.isEmpty());
    for (const engines::CloudEngineEntry &engine : engines::CLOUD_ENGINES) {
        const QString provider = QString::fromUtf8(engine.info.id.data(), engine.info.id.size());
        const QString model =
            QString::fromUtf8(engine.info.default_model.data(), engine.info.default_model.size());
        EXPECT_NE(estimate_uusd(pricing, provider, model, 60'000, 1000, 1000), std::nullopt)
            << provider.toStdString() << " " << model.toStdString();
    }
    for (const proofread::ProofreadProviderClass &provider : proofread::PROOFREAD_PROVIDERS) {
        const QString id = QString::fromUtf8(provider.info.id.data(), provider.info.id.size());
        const QString model =
            QStringLiteral("proofread:") + QString::fromUtf8(provider.info.default_model.data(),
                                                             provider.info.default_model.size());
        const std::optional<std::int64_t> estimate =
            estimate_uusd(pricing, id, model, 0, 1000, 1000);
        // The local server costs nothing and has no price.
        EXPECT_EQ(estimate.has_value(), id != QLatin1String("ollama")) << id.toStdString();
    }
}

}  // namespace
}  // namespace dikto::usage
