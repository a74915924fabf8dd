// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <vector>

namespace dikto::benchmarks {

// The middle of the runs (the upper middle of an even count): one slow run does not move it.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The quickest run: the least disturbed by the rest of the machine.
inline double fastest(const std::vector<double> &values) {
    return *std::min_element(values.begin(), values.end());
}

}  // namespace dikto::benchmarks
