// SPDX-License-Identifier: MIT
#pragma once

#include "core/usage/currency_converter.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace dikto::usage {

// Keeps the exchange rates current without making anyone wait: the cached rates are at hand at
// once, and a fetch for today's runs on a thread of its own. A failed fetch is not tried again
// for FAILURE_MEMORY, so a dashboard refreshed while offline asks the network only once.
// Lives on the GUI thread; the fetch hands its end back through a queued signal.
class RatesUpdater : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::minutes FAILURE_MEMORY{10};
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Without a clock, the steady clock.
    explicit RatesUpdater(std::shared_ptr<const CurrencyConverter> converter, Clock clock = {},
                          QObject *parent = nullptr);

    // The cached rates, stale when not today's; never waits on the network.
    std::optional<Rates> rates() const { return converter_->cached_rates(); }
    bool updating() const { return updating_; }

    // Starts a fetch unless today's rates are cached, one is running, or one failed recently.
    void update_if_due();

signals:
    // A fetch ended, with today's rates in the cache or without them.
    void updated();

private:
    void finish(bool fetched);

    std::shared_ptr<const CurrencyConverter> converter_;
    Clock clock_;
    bool updating_ = false;
    std::optional<std::chrono::steady_clock::time_point> failed_at_;
};

}  // namespace dikto::usage
