#pragma once

// A video played in a box on the page (an in-place video box, "IPV"): the page's movie player
// laid over the box its box file gives, the page scrolled so the box shows below the tool bar,
// the control strip under it when the book shows a movie controller, and the movie started. The
// one placement behind the in-place video hot spot and Pages.DisplayIPVideo.

#include "media/MediaHost.h"

#include "framework/graphics/Geometry.h"

#include <optional>
#include <string>

namespace media {

// The player over a box (page-image pixels) with the page canvas's origin at `pageOrigin`:
// left and top scaled from the origin, the width scaled, the height scaled with 15 scale units
// and one pixel more for the strip's band. The strip's top lies H x f + 6 below the player's top.
struct InPlaceMoviePlace {
    fw::Rect player;
    int stripTop = 0;
};
InPlaceMoviePlace placeInPlaceMovie(const fw::Rect& box, int fixRes, fw::Point pageOrigin);

// The scroll value that brings a box's top below the tool bar (box top x f - the bar's height),
// when it is above the current value; nothing when the box shows as the page stands.
std::optional<int> scrollToInPlaceBox(const fw::Rect& box, int fixRes, int buttonbarHeight,
                                      int scrollValue);

// The video an in-place box plays: in a published book with a video type, the box file's name
// with that type for its last three letters (intro.ipv with "mov" gives intro.mov); otherwise
// the box's own video field.
std::string inPlaceVideoName(const std::string& boxFileName, const std::string& videoField);

// Plays the video of the in-place box file `boxFileName` (a book-folder file) over its box. The
// working table takes the box file's rows and Pages.curPagename the video's name. A web-hosted
// book's missing video is fetched first; a reader who runs videos from the hard disk gets the
// Documents copy; a reader who plays videos outside gets the desktop's player (a web-hosted
// book's video then plays in the video window). A box file or video that is missing, or one the
// player cannot open (at once or later), says "This video cannot be played: " and its name; a
// box larger than a window can show, or beyond any page, says so (damagedBoxText) and plays
// nothing.
void showInPlaceVideo(MediaHost& page, const std::string& boxFileName);

// What a video handed outside does: a book on disk's own video goes to the desktop's player; a
// web-hosted book's copy came from the network and plays in the video window over the book
// window `book` instead (so does a video the desktop refused).
void playVideoOutside(const tools::BookWindowView* book, const fw::FolderItem& video);

// "This video cannot be played: " and the name, in a message box.
void reportUnplayableVideo(const std::string& name);

} // namespace media
