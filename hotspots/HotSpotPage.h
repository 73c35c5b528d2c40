#pragma once

// The book window as the hot-spot code reaches it: the overlays laid over the page image (hot
// spots, answer fields, check and save buttons, survey boxes, key-term lists), the page's record
// table, the drawing timer and its helpers, the page shown and the book's hot-link files. The book
// window implements it (the authoring windows' part, AuthoringPage, included); the hot-spot code
// never includes the book window.

#include "authoring/AuthoringPage.h"

#include "framework/FolderItem.h"

#include <optional>
#include <string>

namespace fw {
class ImageWell;
class ListBox;
class Rectangle;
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
    // The book's bulk hot-link file, when it has one (Pages.BulkDAT, Pages.BulkDATFile).
    virtual std::optional<fw::FolderItem> bulkHotLinkFile() const = 0;

    // Fills the key-term lists with the chapter's key terms and shows them.
    virtual void DisplayKeyTerms() = 0;
    virtual void StopSoundVideo() = 0;
};

// Answer fields and survey boxes are taken by visibility: the lowest-numbered hidden one is free.
// Null when every one is in use.
EditFieldTag* freeAnswerField(const HotSpotPage& page, book::AnswerGroup group);
CanvasTag* freeSurveyBox(const HotSpotPage& page);

} // namespace hotspots
