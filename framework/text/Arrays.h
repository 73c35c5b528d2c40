#pragma once

// The array helpers of the book logic over std::vector: Ubound (the last index, -1 when
// empty), Redim (resize to a last index) and a seedable Shuffle.

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace fw {

template <typename T> int Ubound(const std::vector<T>& values) {
    return static_cast<int>(values.size()) - 1;
}

// Resizes so that the last index is `lastIndex` (-1 empties); new elements are default values.
template <typename T> void Redim(std::vector<T>& values, int lastIndex) {
    values.resize(lastIndex < 0 ? 0 : static_cast<size_t>(lastIndex) + 1);
}

// Random numbers for shuffles and draws: seeded for repeatable tests, else from the system.
class Random {
public:
    Random() : engine_(std::random_device{}()) {}
    explicit Random(uint32_t seed) : engine_(seed) {}
    // A whole number from `low` to `high`, both included.
    int inRange(int low, int high) {
        if (high < low)
            std::swap(low, high);
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }

private:
    std::mt19937 engine_;
};

// Puts the elements in random order (Fisher-Yates with the given source).
template <typename T> void Shuffle(std::vector<T>& values, Random& random) {
    for (int i = Ubound(values); i > 0; --i)
        std::swap(values[static_cast<size_t>(i)],
                  values[static_cast<size_t>(random.inRange(0, i))]);
}

} // namespace fw
