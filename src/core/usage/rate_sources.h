// SPDX-License-Identifier: MIT
#pragma once

#include "core/usage/rates.h"

#include <QByteArray>

#include <optional>

namespace dikto::usage {

// The rates from the first of the two services that answers well, or nothing. An answer fails on
// a transport error, a status other than 2xx (redirects are not followed), a body that isn't JSON,
// a missing member, or a rate that isn't a positive finite number.
std::optional<Rates> fetch_rates(const RateSources &sources);

// The rates in one service's answer body, or nothing when the body fails.
std::optional<Rates> parse_primary_answer(const QByteArray &body);
std::optional<Rates> parse_fallback_answer(const QByteArray &body);

}  // namespace dikto::usage
