// SPDX-License-Identifier: MIT
#include "core/usage/rates.h"

namespace dikto::usage {

std::optional<double> Rates::rate(const QString &currency) const {
    for (const auto &[code, rate] : rates) {
        if (code == currency) {
            return rate;
        }
    }
    return std::nullopt;
}

}  // namespace dikto::usage
