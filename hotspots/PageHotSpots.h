#pragma once

// Loading a page's hot-link records into the book window: the records of the page's one source
// go into the record table (Pages.lbDat, at most 30 rows, in the order read), and each one, by
// its type, places its overlay: hot spots (by row: the record in row r is hot spot r), answer
// fields and survey boxes (the lowest hidden one), the check and save buttons, the key-term
// lists. In authoring mode the records are also listed in the hot-link list and the hot spots are
// parked off the page, where the outlines stand in for them.

#include "hotspots/HotSpotPage.h"

namespace hotspots {

void LoadPageHotSpots(HotSpotPage& page);

} // namespace hotspots
