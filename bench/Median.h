#pragma once

// The median of a benchmark's per-iteration figures (0 for none).

#include <algorithm>
#include <vector>

namespace benchstats {

inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace benchstats
