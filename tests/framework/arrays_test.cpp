/*
 * Checks array helpers that work by last index rather than by size, and the seeded random source
 * that drives shuffling.
 */
#include "framework/text/Arrays.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Arrays, UboundAndRedim) {
    std::vector<int> values;
    EXPECT_EQ(fw::Ubound(values), -1);
    // The argument is the last index: 4 gives indexes 0 to 4, five elements, and -1 gives none.
    fw::Redim(values, 4);
    EXPECT_EQ(values.size(), 5u);
    EXPECT_EQ(fw::Ubound(values), 4);
    fw::Redim(values, -1);
    EXPECT_TRUE(values.empty());
}

TEST(Arrays, ShuffleIsAPermutationAndRepeatableWithASeed) {
    std::vector<int> original(20);
    for (int i = 0; i < 20; ++i)
        original[static_cast<size_t>(i)] = i;
    auto a = original;
    auto b = original;
    fw::Random first(42);
    fw::Random second(42);
    fw::Shuffle(a, first);
    fw::Shuffle(b, second);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, original);
    // Sorting back to 0..19 proves no element was lost or doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, original);
    fw::Random random(1);
    for (int i = 0; i < 100; ++i) {
        const int n = random.inRange(3, 5);
        EXPECT_TRUE(n >= 3 && n <= 5);
    }
}
