#pragma once

// The hot-spot actions that play a book's sounds and videos: on the page's hidden player, in the
// video window, or in a box over the page. Each starts where the click's guards hand over (media
// stopped, the hot spot disabled, the wait cursor) and returns to the click's common exit. None
// shows a message of its own; a missing file ends it quietly (a failed fetch reports itself).

#include "hotspots/HotSpotHost.h"

#include <string>

class StaticTextTag;

namespace hotspots {

// WAV, WMA, MP3, MID, IDI: the whole Tag names the sound file, played on the page's movie player,
// which stays hidden; the sound plays on after the click until the next media stop.
void playSound(HotSpotHost& page, const std::string& tag);

// AVI, WMV, MOV, M4V, MP4: the whole Tag names the video (in a published book on disk its last
// three letters become the book's video type, when it has one). It plays in the video window, or
// from a copy in the Documents folder when the reader chose to run videos from the hard disk, or
// on the desktop's player when the reader chose to play videos outside (a book on disk; a
// web-hosted book's video then plays in the video window).
void playInVideoWindow(HotSpotHost& page, const std::string& tag);

// IPV: the whole Tag names an in-place box file; the video it names plays on the page's movie
// player over the box (scrolled into view first), with the control strip under it when the book
// asks for a controller. Options as for the video window.
void playInPlaceVideo(HotSpotHost& page, StaticTextTag& spot, const std::string& tag);

} // namespace hotspots
