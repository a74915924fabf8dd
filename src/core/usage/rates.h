// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace dikto::usage {

// Exchange rates against the US dollar, for display only.
struct Rates {
    // The date of the rates, as their source gives it.
    QString rate_date;
    // Units of each currency per US dollar, in the order the source listed them.
    std::vector<std::pair<QString, double>> rates;
    // From an earlier day's cache, because no source answered today.
    bool stale = false;

    std::optional<double> rate(const QString &currency) const;

    bool operator==(const Rates &) const = default;
};

// Scheme and host of the two rate services; tests point them at loopback servers.
struct RateSources {
    // The ECB reference rates.
    QString primary_url = QStringLiteral("https://api.frankfurter.dev");
    // An open exchange-rate service, asked when the first fails.
    QString fallback_url = QStringLiteral("https://open.er-api.com");
    // How long each service may take to connect, and then stay silent, before it is given up.
    std::chrono::seconds time_limit{5};

    bool operator==(const RateSources &) const = default;
};

}  // namespace dikto::usage
