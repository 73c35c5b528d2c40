#pragma once

// Bringing the book window's media to rest before another action (Pages.StopSoundVideo), and
// taking the in-page and in-place viewers off the page (Pages.HideHTMLViewer,
// Pages.HideIPFlashViewer). A viewer taken off the page is silenced (its movie and sound end);
// nothing is loaded into it.

#include "media/MediaHost.h"

namespace media {

// The top at which the movie strip is parked: HideMP - 500. The scroll handler reads a strip at
// this top as "no movie strip shows".
int parkedStripTop(const MediaHost& page);

// In this order: the movie player forgets its failure report (a movie that fails from now on
// belongs to the next medium, which says so itself); a web-hosted book's running download is asked
// to end (Pages.StopWebDownload); speech stops (ModGlobal.SpeakingFlag cleared); the clip timer
// goes off; the movie player is hidden and parked, the strip parked (its visibility kept), the
// player stopped and emptied; while an in-place show or web box is on the page
// (Pages.RunningIPSAnim) the in-page viewer and the in-place viewers are taken off the page and
// the flag cleared; pending events run once (a result an in-place activity left can still be taken
// then); the in-page viewer is disabled, the in-place timer goes off and no answer field keeps the
// keys (ModGlobal.CurFocusControl 0). Safe to call at any time, also from inside itself.
void StopSoundVideo(MediaHost& page);

// True when everything StopSoundVideo brings about already holds, read from the controls
// themselves: no speech, the clip and in-place timers off, the player hidden, parked and empty,
// the strip parked, no in-place show or web box, the in-page viewer disabled, no answer field
// keeping the keys and, for a web-hosted book, any download asked to end. A stop then would
// change nothing.
bool atRest(const MediaHost& page);

// The in-page viewer hidden, at top -1000, silenced; the page canvas takes the focus.
void HideHTMLViewer(MediaHost& page);

// When the first in-place frame shows: both frames hidden and both viewers silenced. Always:
// both frames and viewers parked at HideMP, and the page canvas takes the focus.
void HideIPFlashViewer(MediaHost& page);

} // namespace media
