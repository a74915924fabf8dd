// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

namespace dikto::usage {

// Price names of a model's price object.
inline constexpr const char *AUDIO_UUSD_PER_HOUR = "audio_uusd_per_hour";
inline constexpr const char *UUSD_PER_MTOK_IN = "uusd_per_mtok_in";
inline constexpr const char *UUSD_PER_MTOK_OUT = "uusd_per_mtok_out";

// A price file larger than this is not read; it counts as empty.
inline constexpr std::uintmax_t MAX_PRICE_FILE_BYTES = 1024 * 1024;

// The merged price table, in micro-US-dollars per hour of audio or per million tokens.
struct Pricing {
    using Prices = std::map<QString, std::int64_t>;  // price name → µUSD
    QString snapshot;
    QString disclaimer;
    std::map<QString, std::map<QString, Prices>> providers;  // provider → model → prices

    bool operator==(const Pricing &) const = default;
};

// data/pricing.json in the application's share folder.
std::filesystem::path builtin_pricing_path();
// pricing.user.json in the per-user configuration directory.
std::filesystem::path default_user_pricing_path();

// The built-in table with the user's models laid over it, model by model; snapshot and
// disclaimer come from the built-in file alone. Never fails: a file that is missing, too large,
// unreadable or not a JSON object counts as empty.
Pricing load_pricing(std::optional<std::filesystem::path> user_path = {},
                     std::optional<std::filesystem::path> builtin_path = {});

// The estimated cost of the usage in µUSD, each term rounded down on its own; absent when the
// table has no price for the provider and model.
std::optional<std::int64_t> estimate_uusd(const Pricing &pricing, const QString &provider,
                                          const QString &model, std::int64_t audio_ms = 0,
                                          std::int64_t tokens_in = 0, std::int64_t tokens_out = 0);

}  // namespace dikto::usage
