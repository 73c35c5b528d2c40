/*
 * Runs a drag on the authoring page from press to stored record. The press saves the corner in
 * ModGlobal and starts the timer, moves update the size and the band, and the first timer tick
 * with the button up finishes the drawing as a list row or an in-place box file. The steps share
 * ModGlobal's rectangle, flags and LinkText, through which the link editor's answer comes back. A
 * finish therefore stops the timer before it opens the editor, and clears the rectangle once it is
 * no longer needed.
 */
#include "hotspots/AuthoringDrawing.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "authoring/GetLink.h"
#include "authoring/GetLinkTPF.h"
#include "authoring/HotList.h"
#include "authoring/HotListWindow.h"
#include "book/OverlayPlacement.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/Rectangle.h"
#include "framework/graphics/Picture.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Timer.h"
#include "hotspots/AuthoringOutlines.h"
#include "media/InPlaceBoxFile.h"
#include "media/MediaStop.h"

#include <algorithm>
#include <array>

namespace hotspots {

namespace {

// Marks the in-place rectangle once it holds an area drawn on the page (its laid-out place is
// none).
constexpr const char* kAreaTag = "INPLACE";

// Either source is enough: the flag that came with the press, or the keyboard state read now.
bool shiftHeld(bool pressShift) {
    fw::KeyState& keys = fw::services().keyState();
    return pressShift || keys.isDown("LSHIFT") || keys.isDown("RSHIFT");
}

void setDrawingTimer(HotSpotHost& page, int mode) {
    if (fw::Timer* timer = page.drawing().tmrDrawHot)
        timer->setMode(mode);
}

void repaintPage(HotSpotHost& page) {
    if (fw::Canvas* canvas = page.overlays().Page)
        canvas->Refresh(true);
}

// Sets only the corner. Width and height are still zero from the last clearRectangle, so a click
// without a move is too small and gets dropped.
void startDrag(HotSpotHost& page, int x, int y) {
    if (fw::ImageWell* well = page.drawing().iwTemp) {
        if (const fw::Canvas* canvas = page.overlays().Page)
            well->setImage(canvas->Backdrop());
    }
    ModGlobal::cLeft = x;
    ModGlobal::cTop = y;
    ModGlobal::cDrawFlag = true;
    setDrawingTimer(page, fw::Timer::kMultiple);
}

// A zero corner also means that no drag is under way; Page_MouseMove and finishRectangle both test
// for it.
void clearRectangle() {
    ModGlobal::cLeft = 0;
    ModGlobal::cTop = 0;
    ModGlobal::cHeight = 0;
    ModGlobal::cWidth = 0;
}

fw::Rect drawnRectangle() {
    return {ModGlobal::cLeft, ModGlobal::cTop, ModGlobal::cWidth, ModGlobal::cHeight};
}

book::RecordRect drawnRecordRect() {
    return {double(ModGlobal::cLeft), double(ModGlobal::cTop), double(ModGlobal::cWidth),
            double(ModGlobal::cHeight)};
}

// Both sides must pass: 11 x 11 is kept, 10 x 200 is dropped.
bool bigEnough(const fw::Rect& r) {
    return r.width > 10 && r.height > 10;
}

// Null when the list is not open. Callers ask again after the modal editor instead of keeping the
// old pointer.
fw::ListBox* listRows() {
    authoring::HotList* list = authoring::hotListIfOpen();
    return list ? list->lbHot() : nullptr;
}

// Columns 2 to 5 hold left, top, width and height. Column 1 holds the record's type and column 6
// its link.
void setRowRectangle(fw::ListBox& rows, int row, const fw::Rect& r) {
    rows.setCell(row, 2, fw::Str(r.left));
    rows.setCell(row, 3, fw::Str(r.top));
    rows.setCell(row, 4, fw::Str(r.width));
    rows.setCell(row, 5, fw::Str(r.height));
}

fw::Rect rowRectangle(const fw::ListBox& rows, int row) {
    const auto cell = [&rows, row](int column) {
        return book::wholePixels(fw::Val(rows.Cell(row, column)));
    };
    return {cell(2), cell(3), cell(4), cell(5)};
}

void setListTitle(const std::string& title) {
    if (authoring::HotList* list = authoring::hotListIfOpen())
        list->setTitle(title);
}

// The in-place rectangle keeps the last area in page-canvas pixels; the control itself stands in
// window pixels over the canvas.
std::optional<fw::Rect> lastInPlaceArea(HotSpotHost& page) {
    const fw::Rectangle* area = page.drawing().recInPlace;
    const fw::Canvas* canvas = page.overlays().Page;
    // The tag tells a drawn area from the control's laid-out place, which must not be taken for
    // one.
    if (!area || !canvas || area->Tag() != kAreaTag)
        return std::nullopt;
    // Undoes the shift made by keepInPlaceArea: with the canvas at 100, 50, a control at 130, 90
    // gives an area at 30, 40.
    return fw::Rect{area->Left() - canvas->Left(), area->Top() - canvas->Top(), area->Width(),
                    area->Height()};
}

void keepInPlaceArea(HotSpotHost& page, const fw::Rect& r) {
    fw::Rectangle* area = page.drawing().recInPlace;
    const fw::Canvas* canvas = page.overlays().Page;
    if (!area || !canvas)
        return;
    area->setBounds(r.left + canvas->Left(), r.top + canvas->Top(), r.width, r.height);
    area->setTag(kAreaTag);
}

// Where a drawn rectangle's answer field or survey box goes: as the page loader places it,
// following the page's scrolling.
book::OverlayOrigin drawingOrigin(HotSpotHost& page) {
    const fw::Canvas* canvas = page.overlays().Page;
    return {ModGlobal::fixRes, page.reading().LeftOffset, page.reading().TopOffset,
            ModGlobal::HotSpotTopAdjustment,
            canvas ? canvas->Top() - ModGlobal::PageTopAdjustment : 0};
}

void showAnswerField(HotSpotHost& page, book::AnswerGroup group, const std::string& answer) {
    // With no free field left nothing is shown, but addNewRecord still stores the row.
    EditFieldTag* field = page.overlays().freeAnswerField(group);
    if (!field)
        return;
    const fw::Rect place = book::answerFieldPlace(drawnRecordRect(), drawingOrigin(page));
    field->setBounds(place.left, place.top, place.width, place.height);
    field->setTag(answer);
    field->setText(answer);
    field->setVisible(true);
}

void showSurveyBox(HotSpotHost& page) {
    CanvasTag* box = page.overlays().freeSurveyBox();
    if (!box)
        return;
    const fw::Rect place = book::surveyBoxPlace(drawnRecordRect(), drawingOrigin(page));
    box->setBounds(place.left, place.top, place.width, place.height);
    box->setVisible(true);
}

// A page with room for one more record opens the link editor (the older one when the author
// chose it); a full one beeps and drops the
// drawing (the link text is then empty).
void askForLink(HotSpotHost& page, int recordsBefore) {
    // The count is taken before the new row goes in, so 28 existing rows still open the editor and
    // 29 do not.
    if (recordsBefore < kMaxDrawnRecords) {
        if (ModGlobal::UseOlderLinkEditor)
            authoring::showLegacyLinkEditor(page);
        else
            authoring::showLinkEditor(page);
        return;
    }
    fw::Beep();
    authoring::StopRedrawHotSpot(page);
    repaintPage(page);
}

// A new row for the rectangle, completed from the link editor's answer or removed again.
void addNewRecord(HotSpotHost& page) {
    authoring::HotList& list = authoring::hotList(page);
    fw::ListBox* rows = list.lbHot();
    if (!rows)
        return;
    const int before = rows->ListCount();
    rows->AddRow(fw::Str(before + 1));
    const int added = rows->LastIndex();
    rows->setCell(added, 1, "");
    // The row gets its rectangle before the editor opens, because ARefreshAllRectangles draws from
    // the rows and not from the drag.
    setRowRectangle(*rows, added, drawnRectangle());
    askForLink(page, before);
    ARefreshAllRectangles(page);
    // The list as it stands after the modal editor (which lets every other event run).
    rows = listRows();
    if (!rows)
        return;
    const int row = rows->LastIndex();
    if (row < 0)
        return;
    // Empty link text means there is no link to store, as after a refusal on a full page, so the
    // provisional row goes again.
    if (ModGlobal::LinkText.empty()) {
        rows->RemoveRow(row);
        return;
    }
    // Without a type code the row keeps its empty type and only the link is stored.
    if (!ModGlobal::LinkFileExtension.empty()) {
        const NewRecord record = newRecordFor(ModGlobal::LinkFileExtension, ModGlobal::LinkText);
        if (record.shows != NewRecord::Shows::InPlaceBox)
            rows->setCell(row, 1, record.kind);
        // Must come before the switch: ProcessIPVBox reads the link from ModGlobal::LinkText, and
        // the row's link cell is filled from it at the end.
        ModGlobal::LinkText = record.link;
        switch (record.shows) {
        case NewRecord::Shows::AnswerField:
            // The group can be read without a test because newRecordFor sets it whenever it
            // answers AnswerField.
            showAnswerField(page, *record.group, ModGlobal::LinkText);
            break;
        case NewRecord::Shows::SurveyBox:
            showSurveyBox(page);
            break;
        case NewRecord::Shows::InPlaceBox:
            ProcessIPVBox(page, ModGlobal::cLeft, ModGlobal::cTop, ModGlobal::cWidth,
                          ModGlobal::cHeight);
            rows->setCell(row, 1, record.kind);
            break;
        case NewRecord::Shows::Nothing:
            break;
        }
    }
    rows->setCell(row, 6, ModGlobal::LinkText);
}

// The listed row's rectangle becomes the one drawn; an in-place box's file follows it, unless the
// author keeps the old file, which brings the old rectangle back.
void redrawRow(HotSpotHost& page, int row) {
    fw::ListBox* rows = listRows();
    if (!rows || row >= rows->ListCount()) {
        // The row is gone from the list (it changed meanwhile): nothing to re-draw.
        repaintPage(page);
        return;
    }
    // Written before the box file is handled, since ProcessIPVBox may replace it with the sized
    // rectangle of a video box.
    setRowRectangle(*rows, row, drawnRectangle());
    if (book::recordKind(rows->Cell(row, 1)) != book::RecordKind::InPlaceBox)
        return;
    // ProcessIPVBox takes no link argument, so the row's own link has to be loaded first.
    ModGlobal::LinkText = rows->Cell(row, 6);
    ProcessIPVBox(page, ModGlobal::cLeft, ModGlobal::cTop, ModGlobal::cWidth, ModGlobal::cHeight);
    // The author declined the overwrite, so the saved p-values go back into both the globals and
    // the row. The flag is then reset, or the next re-draw would count as declined too.
    if (ModGlobal::CancelRedrawFlag) {
        ModGlobal::cTop = ModGlobal::ptop;
        ModGlobal::cLeft = ModGlobal::pleft;
        ModGlobal::cWidth = ModGlobal::pwidth;
        ModGlobal::cHeight = ModGlobal::pheight;
        setRowRectangle(*rows, row, drawnRectangle());
        page.window().setMouseCursor(fw::Cursor::Arrow);
        ModGlobal::CancelRedrawFlag = false;
    }
    // Read back from the row because sizing or a cancel may have changed it since the drag.
    const fw::Rect shown = rowRectangle(*rows, row);
    ADrawPermRect(page, shown.left, shown.top, shown.width, shown.height,
                  rowMark("IPVB", ModGlobal::CurHotSpot == row).colour);
    authoring::StopRedrawHotSpot(page);
}

// Finishes an ordinary rectangle. HotSpotMovingNumber chooses the path: zero or above is the row
// being re-drawn, below zero means a new record.
void finishRectangle(HotSpotHost& page) {
    if (!(ModGlobal::cLeft > 0 && ModGlobal::cTop > 0))
        return;
    // Flag and timer go off before any editor opens. The modal editor lets events run, and a live
    // timer would enter this finish a second time.
    ModGlobal::cDrawFlag = false;
    setDrawingTimer(page, fw::Timer::kOff);
    if (bigEnough(drawnRectangle())) {
        if (ModGlobal::HotSpotMovingNumber >= 0)
            redrawRow(page, ModGlobal::HotSpotMovingNumber);
        else
            addNewRecord(page);
    } else {
        repaintPage(page);
    }
    // Reset before the refresh so that no row is drawn in the current-row colour. The rectangle is
    // cleared only now because the calls above still read it.
    ModGlobal::CurHotSpot = -1;
    clearRectangle();
    ARefreshAllRectangles(page);
    authoring::StopRedrawHotSpot(page);
}

std::string inPlaceAreaRecord(const fw::Rect& r) {
    return "INPLACE|" + fw::Str(r.left) + "|" + fw::Str(r.top) + "|" + fw::Str(r.width) + "|" +
           fw::Str(r.height) + "|";
}

// Finishes an in-place area. It adds no list row: the outcome is a box file named by the editor's
// link text.
void finishInPlaceArea(HotSpotHost& page) {
    ModGlobal::DrawInPlaceFlag = false;
    if (fw::Rectangle* area = page.drawing().recInPlace)
        area->setVisible(false);
    ModGlobal::cDrawFlag = false;
    setDrawingTimer(page, fw::Timer::kOff);
    const fw::Rect drawn = drawnRectangle();
    // A drag that is too small leaves the stored area alone, and the next step then uses that one.
    // After a 200 x 150 area, a mere Shift-click opens the editor for the same 200 x 150 again.
    if (bigEnough(drawn))
        keepInPlaceArea(page, drawn);
    const std::optional<fw::Rect> area = lastInPlaceArea(page);
    ModGlobal::CurHotSpot = -1;
    if (!area) {
        // A small drag before any area was drawn: dropped like a small rectangle.
        repaintPage(page);
        clearRectangle();
        ARefreshAllRectangles(page);
        return;
    }
    ARefreshAllRectangles(page);
    clearRectangle();
    // Set before the editor opens and emptied at the next press, so it does not carry over to an
    // ordinary rectangle. An area at 30, 40 of 200 x 150 gives "INPLACE|30|40|200|150|".
    ModGlobal::InPlaceString = inPlaceAreaRecord(*area);
    const fw::ListBox* rows = listRows();
    // A list that is not open counts as zero rows, so the editor opens.
    askForLink(page, rows ? rows->ListCount() : 0);
    ARefreshAllRectangles(page);

    const media::InPlaceBoxPlan plan = media::planInPlaceBox(
        ModGlobal::LinkText, page.reading().CurPage, *area, ModGlobal::IPSizingMode);
    // A video's sized box becomes the last area, so a later small drag reuses the sized one.
    if (plan.kind == media::InPlaceKind::Video)
        keepInPlaceArea(page, plan.box);
    // Without link text no file is written.
    if (!ModGlobal::LinkText.empty())
        media::writeInPlaceBoxFile(ModGlobal::bookFolder(), plan);
    setListTitle(page.reading().curPagename);
}

} // namespace

bool Page_MouseDown(HotSpotHost& page, int x, int y, PressKeys keys) {
    ModGlobal::ButtonInUse.clear();
    // Outside authoring a press just stops the media and draws nothing.
    if (!ModGlobal::AuthModeFlag) {
        media::StopSoundVideo(page);
        return false;
    }
    ModGlobal::InPlaceString.clear();
    // In a book opened with UseTPFConfig, Shift has no effect and the press draws an ordinary
    // rectangle.
    const bool inPlace = shiftHeld(keys.shift) && !ModGlobal::UseTPFConfig;
    ModGlobal::DrawInPlaceFlag = inPlace;
    // A contextual press draws nothing unless it starts an in-place area.
    if (inPlace || !keys.contextual)
        startDrag(page, x, y);
    authoring::ShowAnswersInTextBoxes(page);
    return false;
}

void Page_MouseMove(HotSpotHost& page, int x, int y) {
    if (!ModGlobal::AuthModeFlag)
        return;
    // The moving corner stays at least 2 pixels right of and below the pressed one, so sizes never
    // turn negative. With the corner at x 100, a mouse at 60 gives width 2, and only drags to the
    // right and down grow the rectangle.
    x = std::max(x, ModGlobal::cLeft + 2);
    y = std::max(y, ModGlobal::cTop + 2);
    if (!(ModGlobal::DrawInPlaceFlag || ModGlobal::cDrawFlag))
        return;
    if (!(ModGlobal::cLeft > 0 && ModGlobal::cTop > 0))
        return;
    ModGlobal::cHeight = y - ModGlobal::cTop;
    ModGlobal::cWidth = x - ModGlobal::cLeft;
    ModGlobal::CurHotSpot = -1;
    // Redraws the outlines with no row marked as current, as CurHotSpot has just been reset.
    ARefreshAllRectangles(page);
    // The band replaces the previous one on its own layer: the outlines under it stay.
    drawRubberBand(page, ModGlobal::cLeft, ModGlobal::cTop, ModGlobal::cWidth, ModGlobal::cHeight);
}

void Page_MouseEnter(HotSpotHost& page) {
    if (ModGlobal::ReDrawingHotSpotRow >= 0)
        page.window().setMouseCursor(fw::Cursor::TxpArrow);
}

void tmrDrawHot_Action(HotSpotHost& page) {
    // Button still down: leave everything as it is and look again at the next tick.
    if (fw::services().mouseState().buttonDown())
        return;
    // The drag is over: its band goes (the drawn rectangle shows as the list's outline).
    clearRubberBand(page);
    if (ModGlobal::DrawInPlaceFlag)
        finishInPlaceArea(page);
    else
        finishRectangle(page);
}

void ProcessIPVBox(HotSpotHost& page, int left, int top, int width, int height) {
    page.window().Refresh(true);
    const media::InPlaceBoxPlan plan =
        media::planInPlaceBox(ModGlobal::LinkText, page.reading().CurPage,
                              {left, top, width, height}, ModGlobal::IPSizingMode);
    if (plan.kind == media::InPlaceKind::Video) {
        if (fw::ListBox* rows = listRows()) {
            // The last row is the one addNewRecord has just added. The bounds test below covers an
            // empty list and a row that has since gone.
            const int row = ModGlobal::HotSpotMovingNumber >= 0 ? ModGlobal::HotSpotMovingNumber
                                                                : rows->LastIndex();
            if (row >= 0 && row < rows->ListCount())
                setRowRectangle(*rows, row, plan.box);
        }
    }
    // Only a declined overwrite raises the flag. With empty link text no write is tried and the
    // flag stays as it was.
    if (!ModGlobal::LinkText.empty() &&
        media::writeInPlaceBoxFile(ModGlobal::bookFolder(), plan) == media::BoxWrite::Declined)
        ModGlobal::CancelRedrawFlag = true;
    setListTitle(authoring::hotListTitleFor(page.reading().curPagename));
}

// Tests run from special to general and ignore case: answer fields, survey, types kept as they
// are, in-place boxes, known media, then anything else. Whatever fits no earlier group becomes a
// "HOT" record.
NewRecord newRecordFor(std::string_view code, std::string_view linkText) {
    using Shows = NewRecord::Shows;
    const std::string link(linkText);
    static constexpr std::array<std::string_view, 16> kMediaCodes = {
        "VID", "AVI", "WMV", "MOV", "M4V", "IPV", "SWF", "KVS",
        "IPS", "LAB", "QIZ", "WAV", "MID", "HTM", "MP4", "QZ2"};
    const auto is = [code](std::string_view wanted) { return fw::EqualsNoCase(code, wanted); };
    if (const auto group = book::answerGroupOf(code))
        return {std::string(code), link, Shows::AnswerField, group};
    // The link gets "NA" appended, so "Q5" is stored as "Q5NA".
    if (is("ISU"))
        return {std::string(code), link + "NA", Shows::SurveyBox, std::nullopt};
    for (std::string_view kept : {"CHK", "CHKB", "CHKC", "SAV", "KEY"}) {
        if (is(kept))
            return {std::string(code), link, Shows::Nothing, std::nullopt};
    }
    // Both codes are stored as "IPVB", so the row's type does not show which one was picked.
    if (is("IPVB") || is("IPW"))
        return {"IPVB", link, Shows::InPlaceBox, std::nullopt};
    for (std::string_view media : kMediaCodes) {
        if (is(media))
            return {"HOT", link, Shows::Nothing, std::nullopt};
    }
    // The last four characters are compared with the code, so an extension already there is not
    // doubled: with ".PDF", "notes.pdf" stays and "notes" becomes "notes.PDF".
    const bool endsInCode = fw::Uppercase(fw::Right(link, 4)) == fw::Uppercase(code);
    return {"HOT", endsInCode ? link : link + std::string(code), Shows::Nothing, std::nullopt};
}

} // namespace hotspots
