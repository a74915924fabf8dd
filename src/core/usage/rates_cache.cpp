// SPDX-License-Identifier: MIT
#include "core/usage/rates_cache.h"

#include <QFile>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <cmath>

namespace dikto::usage {

namespace {

// A cache holds a handful of rates; anything much larger is not ours.
constexpr qint64 MAX_CACHE_BYTES = 64 * 1024;

std::string quoted(const QString &text) {
    return nlohmann::json(text.toStdString()).dump();
}

// A member's text; other JSON values in their JSON form.
QString as_text(const nlohmann::json &value) {
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

}  // namespace

std::optional<CachedRates> read_rates_cache(const std::filesystem::path &path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.read(MAX_CACHE_BYTES + 1);
    if (bytes.size() > MAX_CACHE_BYTES) {
        return std::nullopt;
    }
    const nlohmann::json cache =
        nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!cache.is_object() || !cache.contains("fetched_on") || !cache.contains("rate_date") ||
        !cache.contains("rates")) {
        return std::nullopt;
    }
    CachedRates cached{as_text(cache["fetched_on"]), {as_text(cache["rate_date"]), {}, false}};
    if (cache["rates"].is_object()) {
        for (const auto &[code, value] : cache["rates"].items()) {
            if (value.is_number() && std::isfinite(value.get<double>()) &&
                value.get<double>() > 0) {
                cached.rates.rates.emplace_back(QString::fromStdString(code), value.get<double>());
            }
        }
    }
    return cached;
}

void write_rates_cache(const std::filesystem::path &path, const CachedRates &cached) {
    std::string line = "{\"fetched_on\": " + quoted(cached.fetched_on) +
                       ", \"rate_date\": " + quoted(cached.rates.rate_date) + ", \"rates\": {";
    bool first = true;
    for (const auto &[code, rate] : cached.rates.rates) {
        line += (first ? "" : ", ") + quoted(code) + ": " + nlohmann::json(rate).dump();
        first = false;
    }
    line += "}}";

    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    QSaveFile file(QString::fromStdString(path.string()));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(line.data(), static_cast<qint64>(line.size()));
        file.commit();
    }
}

}  // namespace dikto::usage
