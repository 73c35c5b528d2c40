/*
 * Checks the texts that fw::Date gives for known moments and the moments it reads back from text.
 * The fixture pins the zone to UTC; a test that needs a "now" puts a fake clock into the shared
 * services, which the date and the tick functions both read. Zone and clock outlive a test, so
 * both are put back after it.
 */
#include "framework/core/EventLoop.h"
#include "framework/services/FakeServices.h"
#include "framework/text/Dates.h"

#include <gtest/gtest.h>

namespace {
// 2009-03-04 10:15:30 UTC, a Wednesday.
constexpr int64_t kMorning = 1236161730;

class DatesTest : public testing::Test {
protected:
    void SetUp() override { fw::Date::setTestTimeZone("UTC"); }
    void TearDown() override {
        // A null clock brings the real one back; the clock test below relies on this too.
        fw::services().setClock(nullptr);
        fw::Date::setTestTimeZone("");
    }
    // A clock standing at `seconds` since 1970, in place of the real one.
    std::shared_ptr<fw::FakeClock> clockAt(int64_t seconds) {
        auto clock = std::make_shared<fw::FakeClock>();
        clock->setEpochSeconds(seconds);
        fw::services().setClock(clock);
        // The caller shares the clock with the services, so advancing it later changes what they
        // read.
        return clock;
    }
};
} // namespace

TEST_F(DatesTest, FixedTextsOfOneMoment) {
    clockAt(kMorning);
    const fw::Date now = fw::Date::now();
    EXPECT_EQ(now.shortDate(), "3/4/09");
    EXPECT_EQ(now.shortTime(), "10:15 AM");
    EXPECT_EQ(now.longDate(), "Wednesday, March 4, 2009");
    EXPECT_EQ(now.longTime(), "10:15:30 AM UTC");
    EXPECT_EQ(now.sqlDate(), "2009-03-04");
    EXPECT_EQ(now.sqlDateTime(), "2009-03-04 10:15:30");
    // Days count from Sunday as 1, so Wednesday is 4.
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
    // The day starts at midnight, so each offset is the time of day: 12 * 3600 + 5 * 60 is 12:05.
    const int64_t day = 1262304000; // 2010-01-01 00:00 UTC
    for (const auto& [offset, text] : cases)
        EXPECT_EQ(fw::Date::fromSecondsSinceEpoch(day + offset).shortTime(), text);
    EXPECT_EQ(fw::Date::fromSecondsSinceEpoch(day).shortDate(), "1/1/10");
    EXPECT_EQ(fw::Date::fromSecondsSinceEpoch(day).longDate(), "Friday, January 1, 2010");
}

TEST_F(DatesTest, TimeZoneAndTheClockService) {
    fw::Date::setTestTimeZone("America/Chicago");
    const fw::Date chicago = fw::Date::fromSecondsSinceEpoch(kMorning);
    // Chicago is six hours behind UTC on this date, before its summer time starts: 10:15 becomes
    // 4:15.
    EXPECT_EQ(chicago.shortTime(), "4:15 AM");
    // Searching backwards from position 0 tests the start only; the zone's name after it is left
    // open.
    EXPECT_EQ(chicago.longTime().rfind("4:15:30 AM ", 0), 0u);

    // Dates and the program's ticks read the one clock service.
    auto clock = clockAt(kMorning);
    clock->advance(2500);
    // Whole seconds are cut, not rounded: 2500 ms count as 2.
    EXPECT_EQ(fw::Date::now().secondsSinceEpoch(), kMorning + 2);
    EXPECT_EQ(fw::milliseconds(), 2500);
    // A tick is a sixtieth of a second: 2.5 * 60 = 150.
    EXPECT_EQ(fw::ticks(), 150);
    fw::services().setClock(nullptr);
    EXPECT_GT(fw::Date::now().secondsSinceEpoch(), kMorning);
    EXPECT_GE(fw::ticks(), 0);
}

TEST_F(DatesTest, ReadsTheDateAndTimeTextInTheZone) {
    struct Case {
        const char* zone;
        const char* text;
        std::optional<int64_t> seconds;
    };
    const Case cases[] = {
        {"UTC", "2009-03-04 10:15:30", kMorning},
        {"America/Chicago", "2009-03-04 04:15:30", kMorning},
        {"UTC", "1969-12-31 23:59:59", -1},
        {"UTC", "2009-02-29 10:00:00", std::nullopt},  // not a leap year
        {"UTC", "2009-03-04 24:00:00", std::nullopt},  // no hour 24
        {"UTC", "2009-03-04 10:15", std::nullopt},     // seconds missing
        {"UTC", "2009-3-4 10:15:30", std::nullopt},    // digits missing
        {"UTC", " 2009-03-04 10:15:30", std::nullopt}, // blank before
        {"UTC", "2009-03-04T10:15:30", std::nullopt},
        {"UTC", "", std::nullopt},
        {"America/Chicago", "2009-03-08 02:30:00", std::nullopt}, // the hour the zone skips
    };
    for (const Case& c : cases) {
        // The zone must be set before reading, since the text names none.
        fw::Date::setTestTimeZone(c.zone);
        const auto date = fw::Date::fromSqlDateTime(c.text);
        // Stops on a mismatch, so that *c.seconds below holds a value whenever date does.
        ASSERT_EQ(date.has_value(), c.seconds.has_value()) << c.zone << " " << c.text;
        if (date) {
            EXPECT_EQ(date->secondsSinceEpoch(), *c.seconds) << c.text;
            EXPECT_EQ(date->sqlDateTime(), c.text);
        }
    }
}
