// SPDX-License-Identifier: MIT
#include "core/usage/currency_converter.h"

#include "core/paths/user_dirs.h"
#include "core/usage/rate_sources.h"
#include "core/usage/rates_cache.h"

#include <QDateTime>

namespace dikto::usage {

std::filesystem::path CurrencyConverter::default_cache_path() {
    return paths::cache_dir() / "rates.json";
}

CurrencyConverter::CurrencyConverter(std::optional<std::filesystem::path> cache_path,
                                     RateSources sources, std::function<QDate()> today)
    : cache_path_(cache_path ? *cache_path : default_cache_path()),
      sources_(std::move(sources)),
      today_(today ? std::move(today) : [] { return QDateTime::currentDateTimeUtc().date(); }) {}

std::optional<Rates> CurrencyConverter::get_rates() const {
    const QString today = today_().toString(Qt::ISODate);
    std::optional<CachedRates> cached = read_rates_cache(cache_path_);
    if (cached && cached->fetched_on == today) {
        return cached->rates;
    }
    if (std::optional<Rates> fresh = fetch_rates(sources_)) {
        write_rates_cache(cache_path_, CachedRates{today, *fresh});
        return fresh;
    }
    if (cached) {
        cached->rates.stale = true;
        return cached->rates;
    }
    return std::nullopt;
}

std::optional<Rates> CurrencyConverter::cached_rates() const {
    std::optional<CachedRates> cached = read_rates_cache(cache_path_);
    if (!cached) {
        return std::nullopt;
    }
    cached->rates.stale = cached->fetched_on != today_().toString(Qt::ISODate);
    return cached->rates;
}

bool CurrencyConverter::has_todays_rates() const {
    const std::optional<CachedRates> cached = read_rates_cache(cache_path_);
    return cached && cached->fetched_on == today_().toString(Qt::ISODate);
}

std::optional<Conversion> CurrencyConverter::convert_uusd(std::int64_t uusd,
                                                          const QString &currency) const {
    if (currency == QLatin1String("USD")) {
        return convert_with(std::nullopt, uusd, currency);
    }
    return convert_with(get_rates(), uusd, currency);
}

std::optional<Conversion> CurrencyConverter::convert_with(const std::optional<Rates> &rates,
                                                          std::int64_t uusd,
                                                          const QString &currency) {
    const double dollars = static_cast<double>(uusd) / 1'000'000.0;
    if (currency == QLatin1String("USD")) {
        return Conversion{dollars, {}};
    }
    if (!rates) {
        return std::nullopt;
    }
    const std::optional<double> rate = rates->rate(currency);
    if (!rate) {
        return std::nullopt;
    }
    return Conversion{dollars * *rate, rates->stale ? rates->rate_date + QStringLiteral(" (stale)")
                                                    : rates->rate_date};
}

}  // namespace dikto::usage
