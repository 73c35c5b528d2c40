#pragma once

// The book window as the hot-spot code reaches it: the overlays laid over the page image (hot
// spots, answer fields, check and save buttons, survey boxes, key-term lists), the page's record
// table, the drawing timer and its helpers, the page shown and the book's hot-link files. The book
// window implements it (the authoring windows' part, AuthoringPage, included); the hot-spot code
// never includes the book window.

#include "authoring/AuthoringPage.h"

#include "framework/FolderItem.h"

#include "hotspots/HotLinkTarget.h"

#include <optional>
#include <string>

namespace fw {
class Canvas;
class HTMLViewer;
class ImageWell;
class ListBox;
class MoviePlayer;
class Rectangle;
class ScrollBar;
class Slider;
} // namespace fw

class StaticTextTag;
class CanvasTag;

namespace hotspots {

class HotSpotPage : public authoring::AuthoringPage {
public:
    // Hot spots 0 to 29, survey boxes 0 to 9 and key-term lists 0 to 2; null for another index.
    virtual StaticTextTag* HotSpot(int index) const = 0;
    virtual CanvasTag* Issues(int index) const = 0;
    virtual fw::ListBox* lstKeyTermsA(int index) const = 0;
    // The check buttons of questions A, B and C and the survey's save button.
    virtual StaticTextTag* cmdCheck() const = 0;
    virtual StaticTextTag* cmdCheckB() const = 0;
    virtual StaticTextTag* cmdCheckC() const = 0;
    virtual StaticTextTag* cmdSave() const = 0;
    // The hidden list that holds the page's records while the page is shown.
    virtual fw::ListBox* lbDat() const = 0;
    // The hidden rectangle that keeps the last in-place area, the hidden well that keeps the
    // page picture during a drag, and the drawing timer.
    virtual fw::Rectangle* recInPlace() const = 0;
    virtual fw::ImageWell* iwTemp() const = 0;
    virtual fw::Timer* tmrDrawHot() const = 0;

    // The top at which overlays are parked off the page (Pages.HideMP).
    virtual int parkedTop() const = 0;
    virtual void setCurrentPageName(const std::string& name) = 0;

    // Fills the key-term lists with the chapter's key terms and shows them.
    virtual void DisplayKeyTerms() = 0;
    virtual void StopSoundVideo() = 0;

    // ---- What the hot-spot actions use ----------------------------------------------------
    // The tool bar's picture (its bottom edge is where the page starts), the way-back button, the
    // page's scroll bar, the glossary list (term, definition), the video lengths (name, seconds).
    virtual fw::Canvas* buttonbar() const = 0;
    virtual fw::Canvas* btnGoBack() const = 0;
    virtual fw::ScrollBar* VScroll() const = 0;
    virtual fw::ListBox* lbDefs() const = 0;
    virtual fw::ListBox* lbVidInfo() const = 0;
    // The page's movie player, its control strip and the strip's position slider.
    virtual fw::MoviePlayer* mp() const = 0;
    virtual fw::Canvas* cnVideoControls() const = 0;
    virtual fw::Slider* slMovie() const = 0;
    // The in-place viewer and its frame (inside the page canvas).
    virtual fw::HTMLViewer* IP_Flash() const = 0;
    virtual fw::Canvas* cnFlash() const = 0;
    // The clip timer (results an outside player leaves on the clipboard) and the in-place timer
    // (results of a show or web box over the page).
    virtual fw::Timer* ClipTimer() const = 0;
    virtual fw::Timer* CheckExitTimer() const = 0;

    virtual PageJumpNumbering pageJumpNumbering() const = 0;
    // Pages.JumpBackPage, the page the way-back button returns to.
    virtual void setJumpBackPage(int page) = 0;
    // Shows internal page `page` (Pages.CurPage := page, then Pages.LoadPage).
    virtual void showPageNumbered(int page) = 0;
    // The book window's Top at the end of its start-up (Pages.OrgPageTop).
    virtual int orgPageTop() const = 0;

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
    // Pages.RunningIPSAnim: an in-place show or web box is on the page.
    virtual void setRunningIPSAnim(bool running) = 0;

    // Reads a question bank of the book folder into ModGlobal.QuizText (fetched first for a
    // web-hosted book); true when there is text to take a quiz on.
    virtual bool readBank(const std::string& name, bool enciphered) = 0;
    // Copies a book file to a folder the reader chooses, with its questions and reports.
    virtual void CopyFileFromBookFolder(const std::string& fileName) = 0;
    // Opens the in-place web box whose box file Pages.curPagename names.
    virtual void DisplayIPW() = 0;
};

// Answer fields and survey boxes are taken by visibility: the lowest-numbered hidden one is free.
// Null when every one is in use.
EditFieldTag* freeAnswerField(const HotSpotPage& page, book::AnswerGroup group);
CanvasTag* freeSurveyBox(const HotSpotPage& page);

} // namespace hotspots
