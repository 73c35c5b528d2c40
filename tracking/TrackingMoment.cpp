#include "tracking/TrackingMoment.h"

// Dates.h alone: its clock and the services' clock share a name in the platform layer.
#include "framework/text/Dates.h"

namespace tracking {

MomentTexts momentNow() {
    const fw::Date now = fw::Date::now();
    return {now.shortDate(), now.shortTime(), now.longDate(), now.longTime()};
}

} // namespace tracking
