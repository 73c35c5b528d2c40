#pragma once

// The book window as the media code reaches it: the page canvas and the tool bar above it, the
// page's movie player with its control strip, the in-page and in-place HTML viewers with their
// frames, the clipboard watches, the working table, and the window's reading state (the media
// flags, the page shown, the file worked on). The book window implements it; the media code never
// includes the book window.

#include "book/ReadingState.h"
#include "framework/files/FolderItem.h"

#include <string>

namespace fw {
class Canvas;
class HTMLViewer;
class ListBox;
class MoviePlayer;
class ScrollBar;
class Slider;
class Timer;
class Window;
} // namespace fw

namespace media {

class MediaPage {
public:
    virtual ~MediaPage() = default;

    // The book window itself (its cursor, its repaint).
    virtual fw::Window& window() = 0;
    // The window's reading state: HideMP (where media and overlays are parked off the page),
    // CurPage, curPagename, RunningIPSAnim, SliderControlFlag, StopWebDownload, SWFNotFound,
    // LocalFile.
    virtual book::ReadingState& reading() = 0;
    virtual const book::ReadingState& reading() const = 0;
    // The page canvas (its top-left corner is the page's origin in the window), the tool bar's
    // picture (its bottom edge is where the page starts showing), the page's scroll bar.
    virtual fw::Canvas* Page() const = 0;
    virtual fw::Canvas* buttonbar() const = 0;
    virtual fw::ScrollBar* VScroll() const = 0;
    // The working table (Pages.lbDat) and the video lengths (name, seconds).
    virtual fw::ListBox* lbDat() const = 0;
    virtual fw::ListBox* lbVidInfo() const = 0;

    // The page's movie player, its control strip, the strip's play and pause buttons, its
    // position slider, and the timer that keeps the slider at the movie's position.
    virtual fw::MoviePlayer* mp() const = 0;
    virtual fw::Canvas* cnVideoControls() const = 0;
    virtual fw::Canvas* cnStart() const = 0;
    virtual fw::Canvas* cnPause() const = 0;
    virtual fw::Slider* slMovie() const = 0;
    virtual fw::Timer* tmrVideoUpdate() const = 0;

    // The in-page HTML viewer, and the two in-place viewers with their frames.
    virtual fw::HTMLViewer* IP_HTML() const = 0;
    virtual fw::HTMLViewer* IP_Flash() const = 0;
    virtual fw::Canvas* cnFlash() const = 0;
    virtual fw::HTMLViewer* IP_FlashWin() const = 0;
    virtual fw::Canvas* cnFlashWin() const = 0;

    // The clip timer (results an outside player leaves on the clipboard) and the in-place timer
    // (results of a show or web box over the page).
    virtual fw::Timer* ClipTimer() const = 0;
    virtual fw::Timer* CheckExitTimer() const = 0;

    // Fetches a file of a web-hosted book into the book folder (Pages.DownloadWebFile).
    virtual void DownloadWebFile(const std::string& baseAddress, const std::string& fileName,
                                 const fw::FolderItem& target, bool quietWhenAbsent = false) = 0;
};

} // namespace media
