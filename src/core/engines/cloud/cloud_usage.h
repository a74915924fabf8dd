// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace dikto::engines {

// What one provider request gave back.
struct RequestOutcome {
    QString text;
    std::int64_t tokens_in = 0;
    std::int64_t tokens_out = 0;
    // Micro-US-dollars, when the provider reported the cost.
    std::optional<std::int64_t> cost_uusd{};

    bool operator==(const RequestOutcome &) const = default;
};

// Usage measured for one successful transcription.
struct CloudUsage {
    QString provider;
    QString model;
    std::int64_t audio_ms = 0;
    std::int64_t tokens_in = 0;
    std::int64_t tokens_out = 0;
    // Absent when the provider reports none; the usage dashboard then estimates it.
    std::optional<std::int64_t> cost_uusd{};

    bool operator==(const CloudUsage &) const = default;
};

}  // namespace dikto::engines
