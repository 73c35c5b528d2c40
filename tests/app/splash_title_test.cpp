/*
 * Checks how the splash picks its title text and the text size that goes with the title's length.
 */
#include "app/SplashTitle.h"

#include <gtest/gtest.h>

namespace {

TEST(SplashTitle, TextSizeFollowsTheTitleLength) {
    // Sizes change between neighbouring lengths: 12 gives 32 but 13 gives 22. From 49 on the size
    // stays 8.
    const std::vector<std::pair<int, int>> lengthAndSize = {
        {0, 32},  {1, 32},  {12, 32}, {13, 22}, {24, 22}, {25, 20}, {32, 20},
        {33, 14}, {48, 14}, {49, 8},  {80, 8},  {81, 8},  {200, 8}};
    for (const auto& [length, size] : lengthAndSize)
        EXPECT_EQ(app::splashTitleTextSize(length), size) << "length " << length;
}

TEST(SplashTitle, ShowsTheBookTitleElseTheTitleIdentifier) {
    EXPECT_EQ(app::splashTitleText("BIO101", "Biology Today"), "Biology Today");
    EXPECT_EQ(app::splashTitleText("BIO101", ""), "BIO101");
    EXPECT_EQ(app::splashTitleText("", ""), "");
}

} // namespace
