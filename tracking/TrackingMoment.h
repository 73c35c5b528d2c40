#pragma once

// The present moment as the tracking records and reports write it (the fixed formats of
// framework/text/Dates.h), read once so that a date and a time written together agree.

#include <string>

namespace tracking {

struct MomentTexts {
    std::string shortDate, shortTime; // "3/4/09", "10:15 AM": tracking records
    std::string longDate, longTime;   // "Wednesday, March 4, 2009", "10:15:30 AM UTC": reports
};

MomentTexts momentNow();

} // namespace tracking
