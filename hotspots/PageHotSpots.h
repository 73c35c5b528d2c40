#pragma once

// Loading a page's hot-link records into the book window: the records of the page's one source
// go into the record table (Pages.lbDat, at most 30 rows, in the order read), and each one, by
// its type, places its overlay: hot spots (by row: the record in row r is hot spot r), answer
// fields and survey boxes (the lowest hidden one), the check and save buttons, the key-term
// lists. In authoring mode the records are also listed in the hot-link list and the hot spots are
// parked off the page, where the outlines stand in for them. A record whose rectangle a window
// cannot show (book::tooLargeToShow) places nothing; the second pass says which.

#include "hotspots/HotSpotHost.h"

namespace hotspots {

void LoadPageHotSpots(HotSpotHost& page);

// A page whose picture cannot be shown: none of its records is placed over the picture that
// stays, so the record table is emptied and the second pass that follows places and hands over
// nothing. In authoring mode the hot-link list holds the page's own records, so what is stored
// when the author leaves the page is the page's own, never the page shown before.
void LoadUnshownPageRecords(HotSpotHost& page);

// Empties every hot spot's text and hides every survey box off the page, where the boxes a page
// does not use wait.
void clearHotSpotTextsAndSurveyBoxes(HotSpotHost& page);

// The page load's second pass (after the page shows and is fitted) over the records the first
// pass read into the record table, which it does not read again: the hot spots, survey boxes, save
// button and key-term lists are laid again (the answer fields and check buttons keep their
// places; the key-term lists are not filled again, so a project book's notice that it has none
// shows once a page load); and each Flash record without an in-place show of its own name is
// handed to the Flash display service (media::DisplaySWF) by its in-place box file's name. Last,
// once the page shows, one message lists the records left off the page as too large to show:
// "Some of the page's links cannot be shown (page12.dat):", then a line for each, "line 3 (HOT): "
// and why.
void LoadFlashMedia(HotSpotHost& page);

} // namespace hotspots
