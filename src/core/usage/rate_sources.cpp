// SPDX-License-Identifier: MIT
#include "core/usage/rate_sources.h"

#include "core/net/bounded_fetch.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace dikto::usage {

namespace {

// A rate answer is a few hundred bytes; the fallback lists every currency in a few kilobytes.
constexpr qsizetype MAX_ANSWER_BYTES = 64 * 1024;

std::optional<double> usable_rate(const nlohmann::json &value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double rate = value.get<double>();
    if (!std::isfinite(rate) || rate <= 0) {
        return std::nullopt;
    }
    return rate;
}

nlohmann::json parse_object(const QByteArray &body) {
    nlohmann::json parsed =
        nlohmann::json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json();
}

std::optional<QByteArray> fetch_body(const QString &url, std::chrono::seconds time_limit) {
    try {
        models::HttpDownload http(models::HttpLimits{time_limit, time_limit});
        models::HttpRequest request;
        request.url = url;
        request.follow_redirects = false;
        const net::FetchedResponse response = net::fetch_bounded(http, request, MAX_ANSWER_BYTES);
        if (response.status < 200 || response.status > 299) {
            return std::nullopt;
        }
        return response.body;
    } catch (const std::runtime_error &) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<Rates> parse_primary_answer(const QByteArray &body) {
    const nlohmann::json answer = parse_object(body);
    if (!answer.is_object()) {
        return std::nullopt;
    }
    const auto date = answer.find("date");
    const auto rates = answer.find("rates");
    if (date == answer.end() || !date->is_string() || rates == answer.end() ||
        !rates->is_object()) {
        return std::nullopt;
    }
    Rates parsed{QString::fromStdString(date->get<std::string>()), {}, false};
    for (const auto &[code, value] : rates->items()) {
        const std::optional<double> rate = usable_rate(value);
        if (!rate) {
            return std::nullopt;
        }
        parsed.rates.emplace_back(QString::fromStdString(code), *rate);
    }
    return parsed;
}

std::optional<Rates> parse_fallback_answer(const QByteArray &body) {
    const nlohmann::json answer = parse_object(body);
    if (!answer.is_object()) {
        return std::nullopt;
    }
    const auto rates = answer.find("rates");
    if (rates == answer.end() || !rates->is_object()) {
        return std::nullopt;
    }
    Rates parsed;
    const auto updated = answer.find("time_last_update_utc");
    if (updated != answer.end()) {
        if (!updated->is_string()) {
            return std::nullopt;
        }
        parsed.rate_date = QString::fromStdString(updated->get<std::string>()).left(16);
    }
    for (const char *code : {"SEK", "EUR"}) {
        const auto value = rates->find(code);
        if (value == rates->end()) {
            continue;
        }
        const std::optional<double> rate = usable_rate(*value);
        if (!rate) {
            return std::nullopt;
        }
        parsed.rates.emplace_back(QString::fromLatin1(code), *rate);
    }
    return parsed;
}

std::optional<Rates> fetch_rates(const RateSources &sources) {
    if (const auto body =
            fetch_body(sources.primary_url + QStringLiteral("/v1/latest?base=USD&symbols=SEK,EUR"),
                       sources.time_limit)) {
        if (auto rates = parse_primary_answer(*body)) {
            return rates;
        }
    }
    if (const auto body = fetch_body(sources.fallback_url + QStringLiteral("/v6/latest/USD"),
                                     sources.time_limit)) {
        return parse_fallback_answer(*body);
    }
    return std::nullopt;
}

}  // namespace dikto::usage
