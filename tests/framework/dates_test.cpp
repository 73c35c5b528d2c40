#include "framework/Dates.h"

#include <gtest/gtest.h>

namespace {
// 2009-03-04 10:15:30 UTC, a Wednesday.
constexpr int64_t kMorning = 1236161730;

class DatesTest : public testing::Test {
protected:
    void SetUp() override { fw::Clock::setTestTimeZone("UTC"); }
    void TearDown() override {
        fw::Clock::setTestTime(std::nullopt);
        fw::Clock::setTestTimeZone("");
    }
};
} // namespace

TEST_F(DatesTest, FixedTextsOfOneMoment) {
    fw::Clock::setTestTime(kMorning * 1000);
    const fw::Date now = fw::Date::now();
    EXPECT_EQ(now.shortDate(), "3/4/09");
    EXPECT_EQ(now.shortTime(), "10:15 AM");
    EXPECT_EQ(now.longDate(), "Wednesday, March 4, 2009");
    EXPECT_EQ(now.longTime(), "10:15:30 AM UTC");
    EXPECT_EQ(now.sqlDate(), "2009-03-04");
    EXPECT_EQ(now.sqlDateTime(), "2009-03-04 10:15:30");
    EXPECT_EQ(now.dayOfWeek(), 4);
    EXPECT_EQ(now.secondsSinceEpoch(), kMorning);
}

TEST_F(DatesTest, TwelveHourClock) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "12:00 AM"},                  // midnight
        {12 * 3600 + 5 * 60, "12:05 PM"}, // noon
        {13 * 3600, "1:00 PM"},
        {23 * 3600 + 59 * 60, "11:59 PM"},
    };
    const int64_t day = 1262304000; // 2010-01-01 00:00 UTC
    for (const auto& [offset, text] : cases)
        EXPECT_EQ(fw::Date::fromSecondsSinceEpoch(day + offset).shortTime(), text);
    EXPECT_EQ(fw::Date::fromSecondsSinceEpoch(day).shortDate(), "1/1/10");
    EXPECT_EQ(fw::Date::fromSecondsSinceEpoch(day).longDate(), "Friday, January 1, 2010");
}

TEST_F(DatesTest, TimeZoneAndTestClock) {
    fw::Clock::setTestTimeZone("America/Chicago");
    const fw::Date chicago = fw::Date::fromSecondsSinceEpoch(kMorning);
    EXPECT_EQ(chicago.shortTime(), "4:15 AM");
    EXPECT_EQ(chicago.longTime().rfind("4:15:30 AM ", 0), 0u);

    fw::Clock::setTestTime(1000);
    fw::Clock::advanceTestTime(2500);
    EXPECT_EQ(fw::Clock::nowMilliseconds(), 3500);
    fw::Clock::setTestTime(std::nullopt);
    EXPECT_GT(fw::Clock::nowMilliseconds(), kMorning * 1000);
    EXPECT_GE(fw::Clock::ticks(), 0);
}
