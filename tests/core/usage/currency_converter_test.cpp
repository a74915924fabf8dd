// SPDX-License-Identifier: MIT
#include "core/usage/currency_converter.h"
#include "cloud_server.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dikto::usage {
namespace {

using testing::CloudServer;

const QDate TODAY(2026, 12, 15);
const QByteArray PRIMARY_ANSWER =
    R"({"amount":1.0,"base":"USD","date":"2026-12-14","rates":{"EUR":0.95,"SEK":10.9}})";
const QByteArray FALLBACK_ANSWER =
    R"({"result":"success","time_last_update_utc":"Tue, 15 Dec 2026 00:02:31 +0000",)"
    R"("rates":{"USD":1,"EUR":0.9512,"GBP":0.79,"SEK":10.87}})";

class CurrencyConverterTest : public ::testing::Test {
protected:
    std::filesystem::path cache_path() const {
        return std::filesystem::path(dir_.path().toStdString()) / "cache" / "rates.json";
    }

    CurrencyConverter converter(const QString &primary, const QString &fallback) const {
        return CurrencyConverter(cache_path(), RateSources{primary, fallback},
                                 [] { return TODAY; });
    }
    CurrencyConverter on_servers() const {
        return converter(primary_.host_url(), fallback_.host_url());
    }
    CurrencyConverter offline() const {
        return converter(CloudServer::refusing_host_url(), CloudServer::refusing_host_url());
    }

    void write_cache(const QByteArray &content) const {
        std::filesystem::create_directories(cache_path().parent_path());
        QFile file(QString::fromStdString(cache_path().string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray cache() const {
        QFile file(QString::fromStdString(cache_path().string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    CloudServer primary_;
    CloudServer fallback_;
};

TEST_F(CurrencyConverterTest, TodaysCacheIsUsedWithoutTheNetwork) {
    write_cache(
        R"({"fetched_on": "2026-12-15", "rate_date": "2026-12-14", "rates": {"EUR": 0.5}})");
    CurrencyConverter converter = on_servers();

    EXPECT_EQ(converter.convert_uusd(3'000'000, QStringLiteral("EUR")),
              (Conversion{1.5, QStringLiteral("2026-12-14")}));
    EXPECT_EQ(converter.convert_uusd(3'000'000, QStringLiteral("SEK")), std::nullopt);
    EXPECT_TRUE(primary_.received().empty());
    EXPECT_TRUE(fallback_.received().empty());
}

TEST_F(CurrencyConverterTest, PrimaryRatesAreFetchedOnceADayAndCachedOnOneLine) {
    primary_.script({{200, PRIMARY_ANSWER}});
    CurrencyConverter converter = on_servers();

    const Rates expected{QStringLiteral("2026-12-14"), {{"EUR", 0.95}, {"SEK", 10.9}}, false};
    EXPECT_EQ(converter.get_rates(), expected);
    EXPECT_EQ(converter.get_rates(), expected);

    const std::vector<CloudServer::Received> received = primary_.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].path, "/v1/latest");
    EXPECT_EQ(received[0].query,
              (std::map<std::string, std::string>{{"base", "USD"}, {"symbols", "SEK,EUR"}}));
    EXPECT_TRUE(fallback_.received().empty());
    EXPECT_EQ(
        cache(),
        R"({"fetched_on": "2026-12-15", "rate_date": "2026-12-14", "rates": {"EUR": 0.95, "SEK": 10.9}})");
}

TEST_F(CurrencyConverterTest, AFailingPrimaryFallsBackToTheOpenService) {
    primary_.script({{500, "down"}});
    fallback_.script({{200, FALLBACK_ANSWER}});
    CurrencyConverter converter = on_servers();

    EXPECT_EQ(
        converter.get_rates(),
        (Rates{QStringLiteral("Tue, 15 Dec 2026"), {{"SEK", 10.87}, {"EUR", 0.9512}}, false}));
    ASSERT_EQ(fallback_.received().size(), 1u);
    EXPECT_EQ(fallback_.received()[0].path, "/v6/latest/USD");
    EXPECT_EQ(
        cache(),
        R"({"fetched_on": "2026-12-15", "rate_date": "Tue, 15 Dec 2026", "rates": {"SEK": 10.87, "EUR": 0.9512}})");
}

TEST_F(CurrencyConverterTest, WithoutAnswersYesterdaysRatesAreMarkedStale) {
    const QByteArray yesterday =
        R"({"fetched_on": "2026-12-14", "rate_date": "2026-12-13", "rates": {"SEK": 10.0}})";
    write_cache(yesterday);
    CurrencyConverter converter = offline();

    EXPECT_EQ(converter.convert_uusd(250'000, QStringLiteral("SEK")),
              (Conversion{2.5, QStringLiteral("2026-12-13 (stale)")}));
    EXPECT_EQ(cache(), yesterday);
}

TEST_F(CurrencyConverterTest, WithoutCacheOrNetworkOnlyDollarsConvert) {
    CurrencyConverter converter = offline();

    EXPECT_EQ(converter.get_rates(), std::nullopt);
    EXPECT_EQ(converter.convert_uusd(1'000'000, QStringLiteral("SEK")), std::nullopt);
    EXPECT_EQ(converter.convert_uusd(1'000'000, QStringLiteral("EUR")), std::nullopt);
    EXPECT_EQ(converter.convert_uusd(1'234'567, QStringLiteral("USD")),
              (Conversion{1.234567, QString()}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cache_path().string())));
}

TEST_F(CurrencyConverterTest, AnUnusableCacheIsNoCache) {
    for (const QByteArray &content :
         {QByteArray("{\"fetched_on\": \"2026-12-15\""),
          QByteArray(R"({"fetched_on": "2026-12-15", "rates": {"SEK": 10.0}})"),
          QByteArray(R"(["2026-12-15"])")}) {
        SCOPED_TRACE(content.toStdString());
        write_cache(content);
        EXPECT_EQ(offline().get_rates(), std::nullopt);
    }
}

// Answers that must not become rates; with no source left and no cache there are none.
TEST_F(CurrencyConverterTest, UnusableAnswersAreRefused) {
    struct Case {
        const char *name;
        std::vector<CloudServer::Reply> primary;
        std::vector<CloudServer::Reply> fallback;
    };
    const CloudServer::Reply down{503, "busy"};
    const std::vector<Case> cases = {
        // The good answer behind the redirect would be taken if it were followed.
        {"a redirect",
         {{302, "", {"Location: " + primary_.host_url().toStdString() + "/moved"}},
          {200, PRIMARY_ANSWER}},
         {down}},
        {"not JSON", {{200, "<html>rates</html>"}}, {{200, "<html>rates</html>"}}},
        {"a zero rate", {{200, R"({"date":"2026-12-14","rates":{"EUR":0,"SEK":10.9}})"}}, {down}},
        {"a negative rate", {{200, R"({"date":"2026-12-14","rates":{"EUR":-0.9}})"}}, {down}},
        {"an infinite rate", {{200, R"({"date":"2026-12-14","rates":{"EUR":1e999}})"}}, {down}},
        {"a rate in text", {{200, R"({"date":"2026-12-14","rates":{"EUR":"0.95"}})"}}, {down}},
        {"no date", {{200, R"({"rates":{"EUR":0.95}})"}}, {down}},
        {"no rates", {{200, R"({"date":"2026-12-14"})"}}, {down}},
        {"a fallback zero rate", {down}, {{200, R"({"rates":{"SEK":0,"EUR":0.9}})"}}},
        {"a fallback without rates", {down}, {{200, R"({"result":"error"})"}}},
        {"a fallback redirect",
         {down},
         {{301, "", {"Location: " + fallback_.host_url().toStdString() + "/moved"}},
          {200, FALLBACK_ANSWER}}},
    };
    for (const Case &test_case : cases) {
        SCOPED_TRACE(test_case.name);
        primary_.script(test_case.primary);
        fallback_.script(test_case.fallback);

        EXPECT_EQ(on_servers().get_rates(), std::nullopt);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(cache_path().string())));
    }
}

TEST(ConvertWithTest, UsesTheGivenRatesAndMarksStaleOnes) {
    const Rates fresh{QStringLiteral("2026-12-14"), {{"SEK", 10.0}}, false};
    Rates stale = fresh;
    stale.stale = true;

    EXPECT_EQ(CurrencyConverter::convert_with(fresh, 500'000, QStringLiteral("SEK")),
              (Conversion{5.0, QStringLiteral("2026-12-14")}));
    EXPECT_EQ(CurrencyConverter::convert_with(stale, 500'000, QStringLiteral("SEK")),
              (Conversion{5.0, QStringLiteral("2026-12-14 (stale)")}));
    EXPECT_EQ(CurrencyConverter::convert_with(fresh, 500'000, QStringLiteral("EUR")), std::nullopt);
    EXPECT_EQ(CurrencyConverter::convert_with(std::nullopt, 500'000, QStringLiteral("SEK")),
              std::nullopt);
    EXPECT_EQ(CurrencyConverter::convert_with(std::nullopt, 500'000, QStringLiteral("USD")),
              (Conversion{0.5, QString()}));
}

}  // namespace
}  // namespace dikto::usage
