// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace dikto::usage {

// The usage of one provider and model on one UTC day.
struct UsageRow {
    QString day;  // "YYYY-MM-DD"
    QString provider;
    QString model;
    std::int64_t events = 0;
    std::int64_t audio_ms = 0;
    std::int64_t tokens_in = 0;
    std::int64_t tokens_out = 0;
    // The sum of the costs the services reported; absent when none of the day's events had one.
    std::optional<std::int64_t> cost_uusd{};

    bool operator==(const UsageRow &) const = default;
};

}  // namespace dikto::usage
