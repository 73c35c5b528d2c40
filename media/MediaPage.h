#pragma once

// The book window as the media code reaches it: the page canvas and the tool bar above it, the
// page's movie player with its control strip, the in-page and in-place HTML viewers with their
// frames, the clipboard watches, the working table, and the media state the window keeps. The
// book window implements it; the media code never includes the book window.

#include "framework/FolderItem.h"

#include <optional>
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

    // The top at which media controls and overlays are parked off the page (Pages.HideMP).
    virtual int parkedTop() const = 0;
    // The internal page number shown; the name of the file the window works on (curPagename).
    virtual int currentPage() const = 0;
    virtual std::string currentPageName() const = 0;
    virtual void setCurrentPageName(const std::string& name) = 0;

    // Pages.RunningIPSAnim: an in-place show or web box is on the page.
    virtual bool runningIPSAnim() const = 0;
    virtual void setRunningIPSAnim(bool running) = 0;
    // Pages.SliderControlFlag: a change of the slider's value is the reader's (true) or the
    // program's own (false).
    virtual bool sliderControlFlag() const = 0;
    virtual void setSliderControlFlag(bool reader) = 0;

    // Fetches a file of a web-hosted book into the book folder (Pages.DownloadWebFile).
    virtual void DownloadWebFile(const std::string& baseAddress, const std::string& fileName,
                                 const fw::FolderItem& target, bool quietWhenAbsent = false) = 0;
    // Pages.SWFNotFound: the last fetch was of a Flash movie that did not arrive.
    virtual bool swfNotFound() const = 0;
    // Pages.StopWebDownload: a media stop asked a running fetch to end.
    virtual bool webDownloadStopped() const = 0;
    virtual void setWebDownloadStopped(bool stopped) = 0;
    // Pages.LocalFile: the book-folder copy an action fetched into or looked up last.
    virtual void setLocalFile(const std::optional<fw::FolderItem>& file) = 0;
};

} // namespace media
