#pragma once

// The results an in-place activity (a show or web box over the page) leaves on the clipboard,
// watched by the book window's in-place timer (Pages.CheckExitTimer, every second, on while such
// a box waits for its result).

#include "media/MediaHost.h"

namespace media {

// One tick of the in-place timer: when the clipboard holds a results record ("QVR" in any case
// opens it; a player hand-off record naming a ".kvs" package is none), the timer goes off and
// the record is taken (CloseAndSaveInPlace); otherwise nothing happens.
void CheckExitTimer_Action(MediaHost& page);

// Takes the record off the clipboard and files it through the tracking record append, telling
// the student the score and whether and where it was saved; then the in-page viewer is parked
// (top -1000) and the pointer is the arrow again. The box stays on the page.
void CloseAndSaveInPlace(MediaHost& page);

// Before the book window goes (closing or quitting) while an in-place activity still waits for
// its result: a record already on the clipboard is taken as the timer would have taken it.
void takePendingInPlaceResult(MediaHost& page);

} // namespace media
