// SPDX-License-Identifier: MIT
#include "core/usage/pricing.h"

#include "core/paths/share_dir.h"
#include "core/paths/user_dirs.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace dikto::usage {

namespace {

__extension__ using Wide = __int128;

nlohmann::json read_object(const std::filesystem::path &path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MAX_PRICE_FILE_BYTES) {
        return nlohmann::json::object();
    }
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        return nlohmann::json::object();
    }
    const QByteArray bytes = file.read(static_cast<qint64>(MAX_PRICE_FILE_BYTES) + 1);
    if (bytes.size() > static_cast<qsizetype>(MAX_PRICE_FILE_BYTES)) {
        return nlohmann::json::object();
    }
    nlohmann::json parsed =
        nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

// A number as a whole amount, a fraction cut toward zero; nothing for a number beyond the range.
std::optional<std::int64_t> whole(const nlohmann::json &value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    const double number = std::trunc(value.get<double>());
    // 2^63 is the first double beyond the range.
    if (!std::isfinite(number) || number >= 9223372036854775808.0 ||
        number < -9223372036854775808.0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

void merge_providers(const nlohmann::json &file, Pricing &pricing) {
    const auto providers = file.find("providers");
    if (providers == file.end() || !providers->is_object()) {
        return;
    }
    for (const auto &[provider, models] : providers->items()) {
        if (!models.is_object()) {
            continue;
        }
        for (const auto &[model, members] : models.items()) {
            if (!members.is_object()) {
                continue;
            }
            Pricing::Prices prices;
            for (const auto &[name, value] : members.items()) {
                if (!value.is_number()) {
                    continue;
                }
                if (const std::optional<std::int64_t> amount = whole(value)) {
                    prices[QString::fromStdString(name)] = *amount;
                }
            }
            pricing.providers[QString::fromStdString(provider)][QString::fromStdString(model)] =
                std::move(prices);
        }
    }
}

QString text_member(const nlohmann::json &file, const char *key) {
    const auto found = file.find(key);
    return found != file.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

// Rounds toward minus infinity, so that a term is never above its exact value.
Wide floor_divide(Wide numerator, Wide denominator) {
    const Wide quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

}  // namespace

std::filesystem::path builtin_pricing_path() {
    return std::filesystem::path(paths::share_dir().toStdString()) / "data" / "pricing.json";
}

std::filesystem::path default_user_pricing_path() {
    return paths::config_dir() / "pricing.user.json";
}

Pricing load_pricing(std::optional<std::filesystem::path> user_path,
                     std::optional<std::filesystem::path> builtin_path) {
    const nlohmann::json builtin =
        read_object(builtin_path ? *builtin_path : builtin_pricing_path());
    const nlohmann::json user = read_object(user_path ? *user_path : default_user_pricing_path());
    Pricing pricing;
    pricing.snapshot = text_member(builtin, "snapshot");
    pricing.disclaimer = text_member(builtin, "disclaimer");
    merge_providers(builtin, pricing);
    merge_providers(user, pricing);
    return pricing;
}

std::optional<std::int64_t> estimate_uusd(const Pricing &pricing, const QString &provider,
                                          const QString &model, std::int64_t audio_ms,
                                          std::int64_t tokens_in, std::int64_t tokens_out) {
    const auto models = pricing.providers.find(provider);
    if (models == pricing.providers.end()) {
        return std::nullopt;
    }
    const auto prices = models->second.find(model);
    if (prices == models->second.end()) {
        return std::nullopt;
    }
    struct Term {
        const char *price;
        std::int64_t amount;
        std::int64_t per;
    };
    const Term terms[] = {{AUDIO_UUSD_PER_HOUR, audio_ms, 3'600'000},
                          {UUSD_PER_MTOK_IN, tokens_in, 1'000'000},
                          {UUSD_PER_MTOK_OUT, tokens_out, 1'000'000}};
    bool priced = false;
    Wide total = 0;
    for (const Term &term : terms) {
        const auto price = prices->second.find(QString::fromLatin1(term.price));
        if (price != prices->second.end()) {
            priced = true;
            total += floor_divide(Wide{term.amount} * price->second, term.per);
        }
    }
    if (!priced) {
        return std::nullopt;
    }
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::clamp<Wide>(total, lowest, highest));
}

}  // namespace dikto::usage
