// SPDX-License-Identifier: MIT
#pragma once

#include "core/usage/rates.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace dikto::usage {

// The last rates fetched, with the UTC day they were fetched on.
struct CachedRates {
    QString fetched_on;  // "YYYY-MM-DD"
    Rates rates;

    bool operator==(const CachedRates &) const = default;
};

// Nothing when the file is missing, is not JSON, or lacks fetched_on, rate_date or rates.
std::optional<CachedRates> read_rates_cache(const std::filesystem::path &path);

// One line: {"fetched_on": "…", "rate_date": "…", "rates": {"SEK": 10.9, …}}, replacing the file
// at once, creating its directory. A failed write is ignored: the next fetch tries again.
void write_rates_cache(const std::filesystem::path &path, const CachedRates &cached);

}  // namespace dikto::usage
