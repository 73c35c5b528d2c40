#pragma once

// The book window as the hot-spot code reaches it: the overlays laid over the page image (hot
// spots, answer fields, check and save buttons, survey boxes, key-term lists), the page's record
// table, the drawing timer and its helpers, and the window's reading state (the page shown, the
// book's hot-link files, the page numbering a jump reads). The book window implements it (the
// authoring windows' part, AuthoringHost, and the media code's, MediaHost, included); the hot-spot
// code never includes the book window.

#include "authoring/AuthoringHost.h"
#include "book/HotLinkRecords.h"
#include "media/MediaHost.h"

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

class HotSpotPage : public authoring::AuthoringHost, public media::MediaHost {
public:
    // Both parts name the window and its reading state: one member each (the media part's
    // reading state is the writable one).
    using authoring::AuthoringHost::window;
    using media::MediaHost::reading;

    // Hot spots 0 to 29, survey boxes 0 to 9 and key-term lists 0 to 2; null for another index.
    virtual StaticTextTag* HotSpot(int index) const = 0;
    virtual CanvasTag* Issues(int index) const = 0;
    virtual fw::ListBox* lstKeyTermsA(int index) const = 0;
    // The check buttons of questions A, B and C and the survey's save button.
    virtual StaticTextTag* cmdCheck() const = 0;
    virtual StaticTextTag* cmdCheckB() const = 0;
    virtual StaticTextTag* cmdCheckC() const = 0;
    virtual StaticTextTag* cmdSave() const = 0;
    // The hidden rectangle that keeps the last in-place area, the hidden well that keeps the
    // page picture during a drag, and the drawing timer.
    virtual fw::Rectangle* recInPlace() const = 0;
    virtual fw::ImageWell* iwTemp() const = 0;
    virtual fw::Timer* tmrDrawHot() const = 0;

    // Fills the key-term lists with the chapter's key terms and shows them.
    virtual void DisplayKeyTerms() = 0;
    virtual void StopSoundVideo() = 0;

    // ---- What the hot-spot actions use ----------------------------------------------------
    // The way-back button.
    virtual fw::Canvas* btnGoBack() const = 0;

    // Shows internal page `page` (Pages.CurPage := page, then Pages.LoadPage).
    virtual void showPageNumbered(int page) = 0;

    // Reads a question bank of the book folder into ModGlobal.QuizText (fetched first for a
    // web-hosted book); true when there is text to take a quiz on.
    virtual bool readBank(const std::string& name, bool enciphered) = 0;
    // Copies a book file to a folder the reader chooses, with its questions and reports.
    virtual void CopyFileFromBookFolder(const std::string& fileName) = 0;
    // Opens the in-place web box whose box file Pages.curPagename names.
    virtual void DisplayIPW() = 0;
    // The Flash display service the page load's second pass hands each Flash record without an
    // in-place show of its own to, by the name of its in-place box file; it shows nothing.
    virtual void DisplaySWF(const std::string& boxFileName) = 0;
};

} // namespace hotspots
