// SPDX-License-Identifier: MIT
#include "core/usage/rates_updater.h"
#include "cloud_server.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dikto::usage {
namespace {

using testing::CloudServer;
using namespace std::chrono_literals;

// A failed fetch is not tried again for ten minutes, however often the dashboard refreshes; a
// good answer is then fetched and cached, after which nothing is fetched that day.
TEST(RatesUpdater, AFailedFetchWaitsTenMinutesBeforeTheNext) {
    QTemporaryDir dir;
    CloudServer primary;
    primary.script({{503, "busy"}, {200, R"({"date":"2026-12-14","rates":{"SEK":10.5}})"}});
    auto converter = std::make_shared<const CurrencyConverter>(
        std::filesystem::path(dir.filePath(QStringLiteral("rates.json")).toStdString()),
        RateSources{primary.host_url(), CloudServer::refusing_host_url(), 1s},
        [] { return QDate(2026, 12, 15); });
    std::chrono::steady_clock::time_point now{};
    RatesUpdater updater(converter, [&] { return now; });
    QSignalSpy updated(&updater, &RatesUpdater::updated);
    const auto fetch_once = [&] {
        updater.update_if_due();
        EXPECT_TRUE(updater.updating());
        updater.update_if_due();
        EXPECT_TRUE(updated.wait(5000));
        EXPECT_FALSE(updater.updating());
    };

    fetch_once();
    EXPECT_EQ(updater.rates(), std::nullopt);
    for (const auto later : {1min, 9min}) {
        now = std::chrono::steady_clock::time_point{} + later;
        updater.update_if_due();
        EXPECT_FALSE(updater.updating()) << later.count() << " minutes later";
    }
    now = std::chrono::steady_clock::time_point{} + 10min;
    fetch_once();
    ASSERT_TRUE(updater.rates().has_value());
    EXPECT_EQ(updater.rates()->rate(QStringLiteral("SEK")), 10.5);

    updater.update_if_due();
    EXPECT_FALSE(updater.updating()) << "today's rates are cached";
    EXPECT_EQ(primary.received().size(), 2u);
}

}  // namespace
}  // namespace dikto::usage
