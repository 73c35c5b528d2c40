#pragma once

// The book window's controls that the media code works: the page's movie player with its control
// strip and position slider, the video lengths, the in-page HTML viewer, the two in-place viewers
// with their frames, the clip timer and the in-place timer. Gathered once by the window when it is
// built and handed over whole; a control the window does not have is null. The bundle holds no
// window: the pointers live as long as the window that filled it.

namespace fw {
class Canvas;
class HTMLViewer;
class ListBox;
class MoviePlayer;
class Slider;
class Timer;
} // namespace fw

namespace media {

struct MediaControls {
    // The page's movie player, its control strip and the strip's position slider.
    fw::MoviePlayer* mp{};
    fw::Canvas* cnVideoControls{};
    fw::Slider* slMovie{};
    // The video lengths, a row per video: its name in column 0, its seconds in column 1.
    fw::ListBox* lbVidInfo{};

    // The in-page HTML viewer, and the two in-place viewers with their frames.
    fw::HTMLViewer* IP_HTML{};
    fw::HTMLViewer* IP_Flash{};
    fw::Canvas* cnFlash{};
    fw::HTMLViewer* IP_FlashWin{};
    fw::Canvas* cnFlashWin{};

    // The clip timer (results an outside player leaves on the clipboard) and the in-place timer
    // (results of a show or web box over the page).
    fw::Timer* ClipTimer{};
    fw::Timer* CheckExitTimer{};
};

// Calls visit(name, member) for each member of the bundle, with the name the book window gives
// that control; `member` is a reference to the pointer, to fill.
template <class Visit> void forEachMediaControl(MediaControls& controls, Visit visit) {
    visit("mp", controls.mp);
    visit("cnVideoControls", controls.cnVideoControls);
    visit("slMovie", controls.slMovie);
    visit("lbVidInfo", controls.lbVidInfo);
    visit("IP_HTML", controls.IP_HTML);
    visit("IP_Flash", controls.IP_Flash);
    visit("cnFlash", controls.cnFlash);
    visit("IP_FlashWin", controls.IP_FlashWin);
    visit("cnFlashWin", controls.cnFlashWin);
    visit("ClipTimer", controls.ClipTimer);
    visit("CheckExitTimer", controls.CheckExitTimer);
}

} // namespace media
