// SPDX-License-Identifier: MIT
#pragma once

#include "core/usage/rates.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace dikto::usage {

// An amount in a display currency, with the date of the rate used ("" for US dollars).
struct Conversion {
    double amount = 0;
    QString rate_label;

    bool operator==(const Conversion &) const = default;
};

// Converts micro-US-dollars into the display currencies with rates fetched at most once a day
// (while the fetch succeeds) and cached on disk. get_rates may wait on the network for two
// requests, each within the sources' time limit; cached_rates never does. Its only state is the
// cache file, which is replaced whole, so a worker may fetch while the GUI thread reads the cache.
class CurrencyConverter {
public:
    // The fallback service's terms ask for this link wherever its rates are shown.
    static QString attribution_url() { return QStringLiteral("https://www.exchangerate-api.com"); }
    // rates.json in the per-user cache directory.
    static std::filesystem::path default_cache_path();

    // `today` gives the current UTC date; tests set it.
    explicit CurrencyConverter(std::optional<std::filesystem::path> cache_path = {},
                               RateSources sources = {}, std::function<QDate()> today = {});

    // Today's cached rates, else freshly fetched ones (then cached), else the cached ones marked
    // stale, else nothing. A failed fetch writes nothing, so the next call tries again.
    std::optional<Rates> get_rates() const;

    // Without the network: today's cached rates, else the cached ones marked stale, else nothing.
    std::optional<Rates> cached_rates() const;
    bool has_todays_rates() const;

    // US dollars need no rates; another currency takes them from get_rates.
    std::optional<Conversion> convert_uusd(std::int64_t uusd, const QString &currency) const;

    // The conversion with rates already at hand: nothing when the currency needs rates that are
    // absent or lack it.
    static std::optional<Conversion> convert_with(const std::optional<Rates> &rates,
                                                  std::int64_t uusd, const QString &currency);

private:
    std::filesystem::path cache_path_;
    RateSources sources_;
    std::function<QDate()> today_;
};

}  // namespace dikto::usage
