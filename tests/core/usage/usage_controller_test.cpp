// SPDX-License-Identifier: MIT
#include "core/usage/usage_controller.h"
#include "cloud_server.h"
#include "core/settings/settings_service.h"
#include "core/usage/usage_tracker.h"

#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace dikto {
namespace {

using testing::CloudServer;
using usage::CurrencyConverter;
using usage::Pricing;

const QDate TODAY(2026, 12, 15);
const QDateTime MORNING = QDateTime(TODAY, QTime(8, 0), QTimeZone::utc());

// whisper-1 at $0.36 an hour; proofreading at $0.15 and $0.60 per million tokens.
const Pricing PRICING{
    QStringLiteral("2026-12"),
    QStringLiteral("Only estimates."),
    {{"openai",
      {{"whisper-1", {{usage::AUDIO_UUSD_PER_HOUR, 360000}}},
       {"proofread:gpt-4o-mini",
        {{usage::UUSD_PER_MTOK_IN, 150000}, {usage::UUSD_PER_MTOK_OUT, 600000}}}}}}};

class UsageControllerTest : public ::testing::Test {
protected:
    std::filesystem::path path(const char *name) const {
        return std::filesystem::path(dir_.path().toStdString()) / name;
    }

    // A controller whose rates come from the loopback primary service (or nowhere when offline).
    std::unique_ptr<UsageController> controller(bool online = true) {
        const QString refusing = CloudServer::refusing_host_url();
        return std::make_unique<UsageController>(
            settings_, &tracker_, nullptr,
            std::make_unique<CurrencyConverter>(
                path("rates.json"),
                usage::RateSources{online ? rates_.host_url() : refusing, refusing,
                                   std::chrono::seconds(1)},
                [] { return TODAY; }),
            PRICING);
    }

    // Refreshes and lets a fetch of today's rates that the refresh started end.
    static void refresh_until_rated(UsageController &usage) {
        usage.refresh();
        QSignalSpy changed(&usage, &UsageController::rowsChanged);
        while (usage.ratesUpdating()) {
            ASSERT_TRUE(changed.wait(5000)) << "the rate fetch never ended";
        }
    }

    void write_yesterdays_rates() const {
        QFile file(QString::fromStdString(path("rates.json").string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            R"({"fetched_on": "2026-12-14", "rate_date": "2026-12-13", "rates": {"EUR": 0.5}})");
    }

    static QVariantMap row(const UsageController &controller, int index) {
        return controller.rows().at(index).toMap();
    }

    QTemporaryDir dir_;
    SettingsService settings_{dir_.filePath(QStringLiteral("config.json"))};
    usage::UsageTracker tracker_{path("usage.db")};
    CloudServer rates_;
};

TEST_F(UsageControllerTest, NoEventsGiveAZeroTotalWhereTheCurrencyConverts) {
    rates_.script({{200, R"({"date":"2026-12-14","rates":{"EUR":0.9,"SEK":10.5}})"}});
    struct Case {
        const char *currency;
        bool online;
        const char *total;
    };
    for (const Case &test_case :
         {Case{"USD", false, "0.00 USD"}, Case{"SEK", true, "0.00 SEK"}, Case{"SEK", false, ""}}) {
        SCOPED_TRACE(std::string(test_case.currency) + (test_case.online ? " online" : " offline"));
        QFile::remove(QString::fromStdString(path("rates.json").string()));
        settings_.setDisplayCurrency(QString::fromLatin1(test_case.currency));
        const auto usage = controller(test_case.online);
        EXPECT_TRUE(usage->totalText().isEmpty());  // before the first refresh

        refresh_until_rated(*usage);

        EXPECT_TRUE(usage->rows().isEmpty());
        EXPECT_EQ(usage->totalText(), QString::fromUtf8(test_case.total));
    }
}

TEST_F(UsageControllerTest, ReportedCostsAreExactAndUnpricedRowsHaveNoCost) {
    tracker_.record(QStringLiteral("groq"), QStringLiteral("whisper-large-v3-turbo"), 90'000, 3, 4,
                    1500, MORNING);
    tracker_.record(QStringLiteral("xai"), QStringLiteral("unpriced"), 1000, 0, 0, std::nullopt,
                    MORNING);
    const auto usage = controller(false);

    usage->refresh();

    ASSERT_EQ(usage->rows().size(), 2);
    EXPECT_EQ(row(*usage, 0), (QVariantMap{{"day", "2026-12-15"},
                                           {"provider", "groq"},
                                           {"model", "whisper-large-v3-turbo"},
                                           {"events", QVariant::fromValue<qint64>(1)},
                                           {"minutes", 1.5},
                                           {"tokens", QVariant::fromValue<qint64>(7)},
                                           {"cost", "0.0015 USD"},
                                           {"exact", true}}));
    EXPECT_EQ(row(*usage, 1)[QStringLiteral("cost")], QString());
    EXPECT_EQ(row(*usage, 1)[QStringLiteral("exact")], false);
    EXPECT_EQ(usage->totalText(), QStringLiteral("0.0015 USD"));
    EXPECT_EQ(usage->rateNote(), QString());
}

TEST_F(UsageControllerTest, EstimatedRowsMarkTheTotalAsApproximate) {
    // 25,000 s at $0.36 an hour is $2.50.
    tracker_.record(QStringLiteral("openai"), QStringLiteral("whisper-1"), 25'000'000, 0, 0,
                    std::nullopt, MORNING);
    const auto usage = controller(false);

    usage->refresh();

    EXPECT_EQ(row(*usage, 0)[QStringLiteral("cost")], QStringLiteral("2.50 USD"));
    EXPECT_EQ(row(*usage, 0)[QStringLiteral("exact")], false);
    EXPECT_EQ(row(*usage, 0)[QStringLiteral("minutes")], 416.7);
    EXPECT_EQ(usage->totalText(), QStringLiteral("≈ 2.50 USD"));
    EXPECT_EQ(usage->pricingSnapshot(), QStringLiteral("2026-12"));
    EXPECT_EQ(usage->pricingDisclaimer(), QStringLiteral("Only estimates."));

    // A Swedish window writes the amount as Swedes do.
    QLocale::setDefault(QLocale(QStringLiteral("sv")));
    usage->refresh();
    EXPECT_EQ(row(*usage, 0)[QStringLiteral("cost")], QStringLiteral("2,50 USD"));
    QLocale::setDefault(QLocale::c());
}

TEST_F(UsageControllerTest, OneRateFetchPricesEveryRowInTheDisplayCurrency) {
    rates_.script({{200, R"({"date":"2026-12-14","rates":{"EUR":0.9,"SEK":10.5}})"}});
    tracker_.record(QStringLiteral("groq"), QStringLiteral("whisper-large-v3-turbo"), 0, 0, 0,
                    1'000'000, MORNING);
    tracker_.record(QStringLiteral("openai"), QStringLiteral("proofread:gpt-4o-mini"), 0, 1000,
                    1000, std::nullopt, MORNING);
    tracker_.record(QStringLiteral("openai"), QStringLiteral("whisper-1"), 10'000, 0, 0,
                    std::nullopt, MORNING.addDays(-1));
    settings_.setDisplayCurrency(QStringLiteral("SEK"));
    const auto usage = controller();

    refresh_until_rated(*usage);
    usage->refresh();

    EXPECT_EQ(rates_.received().size(), 1u);
    QStringList costs;
    for (int index = 0; index < usage->rows().size(); ++index) {
        costs << row(*usage, index)[QStringLiteral("cost")].toString();
    }
    // 1,000,000, then 150 + 600 and 1,000 µUSD: four decimals only below 0.01.
    EXPECT_EQ(costs, (QStringList{"10.50 SEK", "0.0079 SEK", "0.01 SEK"}));
    EXPECT_EQ(usage->totalText(), QStringLiteral("≈ 10.52 SEK"));
    EXPECT_EQ(usage->rateNote(), QStringLiteral("2026-12-14"));
}

TEST_F(UsageControllerTest, SwitchingTheCurrencyRefreshesAtOnceWithStaleRatesNoted) {
    write_yesterdays_rates();
    tracker_.record(QStringLiteral("groq"), QStringLiteral("whisper-large-v3-turbo"), 0, 0, 0,
                    3'000'000, MORNING);
    const auto usage = controller(false);
    usage->refresh();
    ASSERT_EQ(usage->totalText(), QStringLiteral("3.00 USD"));
    QSignalSpy changed(usage.get(), &UsageController::rowsChanged);

    settings_.setDisplayCurrency(QStringLiteral("EUR"));

    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(usage->totalText(), QStringLiteral("1.50 EUR"));
    EXPECT_EQ(usage->rateNote(), QStringLiteral("2026-12-13 (stale)"));

    // Nothing new: no change to announce.
    usage->refresh();
    EXPECT_EQ(changed.count(), 1);
}

// Rate services that accept the connection and never answer froze the window at every refresh.
// The dashboard opens at once with the last rates; the fetch runs apart and, failed, is not tried
// again at the next refresh.
TEST_F(UsageControllerTest, TheLastRatesShowAtOnceWhileTodaysAreFetchedApart) {
    write_yesterdays_rates();
    tracker_.record(QStringLiteral("groq"), QStringLiteral("whisper-large-v3-turbo"), 0, 0, 0,
                    3'000'000, MORNING);
    settings_.setDisplayCurrency(QStringLiteral("EUR"));
    rates_.script({{200, {}, {}, CloudServer::Behaviour::Stall}});
    const auto usage = controller();
    QSignalSpy changed(usage.get(), &UsageController::rowsChanged);

    usage->refresh();

    EXPECT_TRUE(usage->ratesUpdating());
    EXPECT_EQ(usage->totalText(), QStringLiteral("1.50 EUR"));
    EXPECT_EQ(usage->rateNote(), QStringLiteral("2026-12-13 (stale)"));
    changed.clear();
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_FALSE(usage->ratesUpdating());
    EXPECT_EQ(usage->rateNote(), QStringLiteral("2026-12-13 (stale)"));

    usage->refresh();
    settings_.setDisplayCurrency(QStringLiteral("SEK"));
    settings_.setDisplayCurrency(QStringLiteral("EUR"));
    EXPECT_FALSE(usage->ratesUpdating()) << "a failed fetch is remembered";
    EXPECT_EQ(rates_.received().size(), 1u);

    // Once the service answers, a new dashboard gets today's rates.
    rates_.script({{200, R"({"date":"2026-12-15","rates":{"EUR":0.9}})"}});
    const auto later = controller();
    later->refresh();
    EXPECT_EQ(later->totalText(), QStringLiteral("1.50 EUR"));
    refresh_until_rated(*later);
    EXPECT_EQ(later->totalText(), QStringLiteral("2.70 EUR"));
    EXPECT_EQ(later->rateNote(), QStringLiteral("2026-12-15"));
}

// A reported count of 9e18 tokens made the summary's sum overflow, and the dashboard showed
// "0.0000 USD" and no rows. An implausible number is not recorded, and a failed read is an error.
TEST_F(UsageControllerTest, ImplausibleNumbersAreLeftOutAndAFailedReadIsAnError) {
    tracker_.record(QStringLiteral("groq"), QStringLiteral("whisper-large-v3-turbo"), 0, 0, 0,
                    2'000'000, MORNING);
    tracker_.record(QStringLiteral("openai"), QStringLiteral("proofread:gpt-4o-mini"), 0,
                    9'000'000'000'000'000'000, 9'000'000'000'000'000'000, std::nullopt, MORNING);
    tracker_.record(QStringLiteral("openai"), QStringLiteral("proofread:gpt-4o-mini"), 0, 1000,
                    1000, std::nullopt, MORNING);
    const auto usage = controller(false);
    usage->refresh();
    EXPECT_EQ(usage->rows().size(), 2);
    EXPECT_EQ(usage->totalText(), QStringLiteral("≈ 2.00 USD"));
    EXPECT_EQ(row(*usage, 1)[QStringLiteral("tokens")].toLongLong(), 2000);
    EXPECT_TRUE(usage->problem().isEmpty());

    tracker_.close();
    usage->refresh();
    EXPECT_TRUE(usage->problem().startsWith(QStringLiteral("The usage record could not be read: ")))
        << usage->problem().toStdString();
    EXPECT_TRUE(usage->problemHint().contains(QStringLiteral("usage.db")));
    EXPECT_TRUE(usage->rows().isEmpty());
    EXPECT_TRUE(usage->totalText().isEmpty()) << "a failure is never shown as a zero total";
}

TEST_F(UsageControllerTest, PurgeEmptiesTheDashboard) {
    tracker_.record(QStringLiteral("groq"), QStringLiteral("whisper-large-v3-turbo"), 0, 0, 0, 5,
                    MORNING);
    const auto usage = controller(false);
    usage->refresh();
    ASSERT_EQ(usage->rows().size(), 1);

    usage->purge();

    EXPECT_TRUE(usage->rows().isEmpty());
    EXPECT_TRUE(tracker_.daily_summary().empty());
    EXPECT_EQ(usage->totalText(), QStringLiteral("0.00 USD"));
}

TEST_F(UsageControllerTest, AnUnopenableRecordIsExplainedAndNothingIsFetched) {
    settings_.setDisplayCurrency(QStringLiteral("SEK"));
    UsageController usage(
        settings_, nullptr, nullptr,
        std::make_unique<CurrencyConverter>(
            path("rates.json"), usage::RateSources{rates_.host_url(), rates_.host_url()},
            [] { return TODAY; }),
        PRICING,
        usage::TrackerFailure{QStringLiteral("file is not a database"),
                              QStringLiteral("/x/usage.db")});

    usage.refresh();
    usage.purge();

    EXPECT_FALSE(usage.available());
    EXPECT_EQ(usage.problem(),
              QStringLiteral("Usage tracking is unavailable: file is not a database"));
    EXPECT_EQ(usage.problemHint(),
              QStringLiteral(
                  "Move or delete /x/usage.db and restart Dikto; a new, empty record is created."));
    EXPECT_TRUE(usage.rows().isEmpty());
    EXPECT_TRUE(usage.totalText().isEmpty());
    EXPECT_TRUE(rates_.received().empty());
    EXPECT_EQ(usage.attributionUrl(), QStringLiteral("https://www.exchangerate-api.com"));
}

}  // namespace
}  // namespace dikto
