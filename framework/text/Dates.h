#pragma once

// Dates and times. Wraps QDateTime and QTimeZone.
//
// Texts of a date. They are fixed and do not follow the desktop's locale, because the tracking
// records store them and the results service and the reports read them back:
//
//   shortDate()  "M/D/YY"                      "3/4/09"      (month and day without zeros)
//   shortTime()  "h:mm AM" / "h:mm PM"         "10:15 AM", "12:05 PM", "12:00 AM" (midnight)
//   longDate()   "Weekday, Month D, YYYY"      "Wednesday, March 4, 2009"
//   longTime()   "h:mm:ss AM ZONE"             "10:15:30 AM UTC" (the zone's abbreviation)
//   sqlDate()    "YYYY-MM-DD"                  "2009-03-04"
//   sqlDateTime() "YYYY-MM-DD HH:MM:SS"        "2009-03-04 10:15:30"
//
// English month and weekday names; 12-hour clock. A Date holds one moment: take Date::now()
// once per event and read every text from that one value, so a date and a time written
// together never straddle midnight. The moment comes from the clock service (Services.h), so a
// test or a script that sets that clock sets every date the program writes.

#include <cstdint>
#include <optional>
#include <string>

namespace fw {

class Date {
public:
    // The clock service's current moment in the local (or the test) time zone.
    static Date now();
    // The moment of seconds since 1970-01-01 UTC, in the local (or the test) time zone.
    static Date fromSecondsSinceEpoch(int64_t seconds);
    // The moment that "YYYY-MM-DD HH:MM:SS" (sqlDateTime's form) names in the local (or the test)
    // time zone; none for other text and for times the zone skips (a spring-forward hour).
    static std::optional<Date> fromSqlDateTime(const std::string& text);

    // An IANA zone ("UTC", "America/Chicago") used instead of the system's; "" for the system.
    static void setTestTimeZone(const std::string& ianaId);

    int year() const { return year_; }
    int month() const { return month_; } // 1..12
    int day() const { return day_; }     // 1..31
    int hour() const { return hour_; }   // 0..23
    int minute() const { return minute_; }
    int second() const { return second_; }
    int dayOfWeek() const { return dayOfWeek_; } // 1 Sunday .. 7 Saturday
    int64_t secondsSinceEpoch() const { return epochSeconds_; }

    std::string shortDate() const;
    std::string shortTime() const;
    std::string longDate() const;
    std::string longTime() const;
    std::string sqlDate() const;
    std::string sqlDateTime() const;

private:
    Date() = default;
    int year_ = 1970, month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0, dayOfWeek_ = 5;
    int64_t epochSeconds_ = 0;
    std::string zone_;
};

} // namespace fw
