/*
 * Turns moments into calendar fields and fixed English texts, and reads one text form back into a
 * moment. The conversions to a Date meet in fromSecondsSinceEpoch(), which fills every field from
 * one QDateTime, so the formatters only print stored values. The zone is looked up through zone(),
 * where a mutex guards the test setting shared by all threads. A Date keeps the fields it was made
 * with, so changing the test zone affects only later ones.
 */
#include "framework/text/Dates.h"

#include "framework/services/Services.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <cstdio>
#include <mutex>

namespace fw {

namespace {

std::mutex g_mutex;
QByteArray g_testZone;

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// An id that Qt does not know falls back to the system zone without an error.
QTimeZone zone() {
    std::lock_guard lock(g_mutex);
    if (!g_testZone.isEmpty()) {
        const QTimeZone test(g_testZone);
        if (test.isValid())
            return test;
    }
    return QTimeZone::systemTimeZone();
}

// Text beyond 127 characters would be cut off, so a longer format needs a larger buffer.
std::string printed(const char* format, auto... values) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Hours 0 and 12 both give 12, and 13 gives 1.
int hour12(int hour) {
    return hour % 12 == 0 ? 12 : hour % 12;
}

const char* meridiem(int hour) {
    return hour < 12 ? "AM" : "PM";
}

} // namespace

Date Date::now() {
    return fromSecondsSinceEpoch(services().clock().epochSeconds());
}

std::optional<Date> Date::fromSqlDateTime(const std::string& text) {
    // Checks the digit counts before Qt parses, so a form such as "2009-3-4 10:15:30" is refused.
    static const QRegularExpression form(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)");
    const QString written = QString::fromStdString(text);
    if (!form.match(written).hasMatch())
        return std::nullopt;
    const QDateTime local = QDateTime::fromString(written, "yyyy-MM-dd HH:mm:ss");
    if (!local.isValid())
        return std::nullopt;
    // The parsed date and time are only wall-clock fields; this reads them as a moment in the
    // chosen zone.
    const QDateTime moment(local.date(), local.time(), zone());
    if (!moment.isValid())
        return std::nullopt;
    // Where clocks jump from 02:00 to 03:00, "02:30:00" would come back with another hour, so
    // comparing the printed text with the input exposes it.
    Date date = fromSecondsSinceEpoch(moment.toSecsSinceEpoch());
    // A time the zone skips is moved by Qt; such a text names no moment.
    if (date.sqlDateTime() != text)
        return std::nullopt;
    return date;
}

void Date::setTestTimeZone(const std::string& ianaId) {
    std::lock_guard lock(g_mutex);
    g_testZone = QByteArray::fromStdString(ianaId);
}

Date Date::fromSecondsSinceEpoch(int64_t seconds) {
    const QTimeZone timeZone = zone();
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, timeZone);
    Date date;
    date.year_ = moment.date().year();
    date.month_ = moment.date().month();
    date.day_ = moment.date().day();
    date.hour_ = moment.time().hour();
    date.minute_ = moment.time().minute();
    date.second_ = moment.time().second();
    // Sunday is 7 % 7 + 1 = 1 and Wednesday 3 + 1 = 4, which longDate() turns into index 3 of
    // kWeekdays.
    date.dayOfWeek_ = moment.date().dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
    date.epochSeconds_ = seconds;
    date.zone_ = timeZone.abbreviation(moment).toStdString();
    return date;
}

std::string Date::shortDate() const {
    // The second remainder keeps negative years in range: 2009 prints 09, and -5 gives -5 + 100 =
    // 95.
    return printed("%d/%d/%02d", month_, day_, ((year_ % 100) + 100) % 100);
}

std::string Date::shortTime() const {
    return printed("%d:%02d %s", hour12(hour_), minute_, meridiem(hour_));
}

std::string Date::longDate() const {
    return printed("%s, %s %d, %d", kWeekdays[dayOfWeek_ - 1], kMonths[month_ - 1], day_, year_);
}

std::string Date::longTime() const {
    std::string text = printed("%d:%02d:%02d %s", hour12(hour_), minute_, second_, meridiem(hour_));
    if (!zone_.empty())
        text += " " + zone_;
    return text;
}

std::string Date::sqlDate() const {
    return printed("%04d-%02d-%02d", year_, month_, day_);
}

std::string Date::sqlDateTime() const {
    return sqlDate() + printed(" %02d:%02d:%02d", hour_, minute_, second_);
}

} // namespace fw
