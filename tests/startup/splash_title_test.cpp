/*
 * Checks the steps behind the splash title that need no files: its text size, the choice between
 * title and identifier, and the reading of description rows into `ModGlobal`.
 */
#include "app/ModGlobal.h"
#include "startup/SplashTitle.h"

#include <gtest/gtest.h>

namespace {

TEST(SplashTitle, TextSizeFollowsTheTitleLength) {
    // The lengths sit on both sides of each limit: 12 and 13, 24 and 25, 32 and 33, 48 and 49.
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

namespace {

TEST(SplashTitleRows, TakeTheFiveTitleKeys) {
    ModGlobal::resetToDefaults();
    const std::string text = "TITLE|First\r\ntitle|Biology Today|x\r\nTITLEID|BIO101|\r\n"
                             " TITLEID|ignored\r\nCOPYRIGHTS|A||B\r\n"
                             "COPYRIGHTS|1|2|3|4|5|6|7|8|9\r\nCREDITS|Ann\r\nLASTPAGE|250";
    app::applySplashTitleRows(book::rowsAtEveryLineEnd(text));
    EXPECT_EQ(ModGlobal::BookTitle, "Biology Today");
    EXPECT_EQ(ModGlobal::TitleID, "BIO101");
    EXPECT_EQ(ModGlobal::Copyrights, "A\nB\n1\n2\n3\n4\n5\n6\n7\n");
    EXPECT_EQ(ModGlobal::Credits, "Ann\n");
    EXPECT_EQ(ModGlobal::TitleInfo, "");
}

} // namespace
