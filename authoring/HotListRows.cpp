/*
 * Handles the author's actions on the hot-link list: clicking, editing, deleting, moving and
 * redrawing rows. A click sets the selection that the row buttons later act on, kept twice:
 * curHotRow counts from 1 with 0 for none, while ModGlobal::CurHotSpot counts from 0 with -1 for
 * none. Changes are made in the list's cells first, then the page canvas, answer fields and
 * outlines are refreshed from them. Deleting a row stores the list at once, whereas moving a row
 * changes only the list.
 */
#include "authoring/HotList.h"

#include "app/ModGlobal.h"
#include "authoring/HotListParts.h"
#include "authoring/HotListWindow.h"
#include "book/HotLinkRecords.h"
#include "book/OverlayPlacement.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

namespace authoring {

namespace {

// Yes and No.
constexpr int kYesNo = 4;

bool isCoordinateColumn(int column) {
    return column >= kFirstCoordinateColumn && column <= kLastCoordinateColumn;
}

// Cells hold text, so a coordinate passes through Val and is then brought to whole pixels.
int wholeCell(const fw::ListBox& list, int row, int column) {
    return book::wholePixels(fw::Val(list.Cell(row, column)));
}

} // namespace

// ---- The list's handlers -------------------------------------------------------------------

void HotList::setRowTitle() {
    setTitle("curHotRow = " + fw::Str(curHotRow));
}

// Column 0 holds the row's number counted from 1, so it has to be rewritten whenever rows change
// place or one is removed without a reload.
void HotList::renumberRows() {
    fw::ListBox* list = lbHot();
    for (int row = 0; row < list->ListCount(); ++row)
        list->setCell(row, 0, fw::Str(row + 1));
}

// Swaps whole rows, column 0 included, so the row numbers travel with them: rows 1 and 2 come out
// numbered 2 and 1. The caller runs renumberRows afterwards. Both indexes count from 0 and must be
// valid, as they are not checked here.
void HotList::exchangeRows(int first, int second) {
    fw::ListBox* list = lbHot();
    for (int column = 0; column < kColumns; ++column) {
        const std::string kept = list->Cell(first, column);
        list->setCell(first, column, list->Cell(second, column));
        list->setCell(second, column, kept);
    }
}

// The page and the answer fields follow the list after a row changed place or went.
void HotList::afterRowChange() {
    AuthoringHost* p = page();
    if (!p)
        return;
    if (fw::Canvas* canvas = p->overlays().Page)
        canvas->Refresh(true);
    ShowAnswersInTextBoxes();
    p->redrawOutlines();
}

bool HotList::lbHot_CellClick(int row, int column) {
    AuthoringHost* p = page();
    // A redraw still pending for another row ends before the selection changes, which also clears
    // ModGlobal::LinkText and releases the redraw button.
    if (p)
        StopRedrawHotSpot(*p);
    curHotRow = row + 1;
    setRowTitle();
    rowClicked_ = true;
    for (fw::Control* button :
         {static_cast<fw::Control*>(pbDeleteRow()), static_cast<fw::Control*>(pbMoveUp()),
          static_cast<fw::Control*>(pbMoveDown()), static_cast<fw::Control*>(bbRedraw())}) {
        if (button)
            button->setEnabled(true);
    }
    // Forget the ending of the cell clicked before; otherwise lbHot_CellLostFocus would compare
    // this row's link with another row's ending.
    curCellExtension.clear();
    fw::ListBox* list = lbHot();
    // Columns 2 to 6 are editable: the list opens the clicked cell's editor after this.
    if (column == kLinkColumn && list && row < list->ListCount())
        curCellExtension = keptExtension(list->Cell(row, column));
    ModGlobal::CurHotSpot = row;
    if (p) {
        ShowAnswersInTextBoxes();
        p->redrawOutlines();
    }
    return false;
}

void HotList::lbHot_CellAction(int row, int column) {
    fw::ListBox* list = lbHot();
    // A pasted link keeps no field separator or line break.
    if (column == kLinkColumn && list && row < list->ListCount()) {
        const std::string edited = list->Cell(row, column);
        const std::string kept = linkCellText(edited);
        if (kept != edited)
            list->setCell(row, column, kept);
    }
    if (AuthoringHost* p = page()) {
        if (fw::Canvas* canvas = p->overlays().Page)
            canvas->Refresh(true);
    }
    ModGlobal::CurHotSpot = row;
}

// True keeps the key out of the cell. Coordinate columns ask coordinateCellTakes, giving it the
// text typed so far; the link column refuses only the field separator.
bool HotList::lbHot_CellKeyDown(int, int column, const std::string& key) {
    if (isCoordinateColumn(column)) {
        const fw::ListBox* list = lbHot();
        return !coordinateCellTakes(key, list ? list->editorText() : std::string());
    }
    if (column == kLinkColumn && key == "|") {
        fw::Beep();
        return true;
    }
    return false;
}

void HotList::lbHot_CellLostFocus(int row, int column) {
    fw::ListBox* list = lbHot();
    if (!list || row < 0 || row >= list->ListCount())
        return;
    // A kept ending the author changed is offered back (the ending compared without case).
    if (column == kLinkColumn && !curCellExtension.empty() &&
        fw::Lowercase(fw::Right(list->Cell(row, column), 4)) != curCellExtension) {
        // Yes appends the ending to whatever the cell now holds and does not replace a new one.
        // The remembered ending is cleared after either answer, so the question does not return
        // until a click on a link cell sets it again.
        const std::string question = keptExtensionAdvice(curCellExtension) + fw::EndOfLine() +
                                     fw::EndOfLine() + "Do you want to preserve the " +
                                     curCellExtension + " extension on this HotLink";
        if (fw::MsgBox(question, kYesNo, "Preserve extension?") == fw::kAnswerYes)
            list->setCell(row, column, list->Cell(row, column) + curCellExtension);
        curCellExtension.clear();
    }
    if (book::recordKind(list->Cell(row, 1)) == book::RecordKind::InPlaceBox) {
        // UpdateIPVBox reads the link from ModGlobal::LinkText, not from the row, so it must be
        // set before the call.
        ModGlobal::LinkText = list->Cell(row, kLinkColumn);
        ModGlobal::ReDrawingHotSpotRow = -2;
        UpdateIPVBox(row, wholeCell(*list, row, 2), wholeCell(*list, row, 3),
                     wholeCell(*list, row, 4), wholeCell(*list, row, 5));
    }
}

// The row leaves the list first, so that SaveHotListData writes the shortened list. The selection
// is cleared at the end, and a second press without a new click stops at the curHotRow check.
void HotList::pbDeleteRow_Action() {
    setRowTitle();
    fw::ListBox* list = lbHot();
    if (!list || curHotRow == 0 || list->ListCount() == 0 || curHotRow > list->ListCount())
        return;
    list->RemoveRow(curHotRow - 1);
    AuthoringHost* p = page();
    if (SaveHotListData()) {
        // The page's overlays and the list are made anew from what is stored.
        if (p)
            p->reloadPageRecords();
    } else {
        // Nothing was stored: the list keeps what the author left in it.
        renumberRows();
        ModGlobal::curPageHotSpotCount = list->ListCount();
    }
    if (p)
        p->window().Refresh(true);
    afterRowChange();
    curHotRow = 0;
    ModGlobal::CurHotSpot = -1;
    setRowTitle();
}

void HotList::pbMoveUp_Action() {
    moveSelectedRow(-1);
}

void HotList::pbMoveDown_Action() {
    moveSelectedRow(1);
}

// The selected row and its neighbour above (-1) or below (1) exchange places; the moved row
// stays selected. Nothing is stored.
void HotList::moveSelectedRow(int step) {
    // With curHotRow 3 and step -1, target is 2: indexes 2 and 1 are exchanged, curHotRow becomes
    // 2 and CurHotSpot 1. In a list of 3 rows, step 1 from row 3 gives target 4 and nothing moves.
    setRowTitle();
    fw::ListBox* list = lbHot();
    const int count = list ? list->ListCount() : 0;
    const int target = curHotRow + step;
    if (curHotRow < 1 || curHotRow > count || target < 1 || target > count)
        return;
    exchangeRows(curHotRow - 1, target - 1);
    curHotRow = target;
    ModGlobal::CurHotSpot = curHotRow - 1;
    renumberRows();
    list->setListIndex(curHotRow - 1);
    afterRowChange();
    setRowTitle();
}

void HotList::bbRedraw_Action() {
    if (curHotRow > 0)
        requestRedraw(curHotRow - 1);
}

// Draws nothing itself: it copies the row's rectangle and index, counted from 0, into the
// ModGlobal drawing state and changes the cursor. StopRedrawHotSpot puts both row markers back to
// -2.
void HotList::requestRedraw(int row) {
    const fw::ListBox* list = lbHot();
    if (!list || row < 0 || row >= list->ListCount())
        return;
    ModGlobal::HotSpotMovingNumber = row;
    ModGlobal::pleft = wholeCell(*list, row, 2);
    ModGlobal::ptop = wholeCell(*list, row, 3);
    ModGlobal::pwidth = wholeCell(*list, row, 4);
    ModGlobal::pheight = wholeCell(*list, row, 5);
    ModGlobal::ReDrawingHotSpotRow = row;
    if (AuthoringHost* p = page())
        p->window().setMouseCursor(fw::Cursor::TxpArrow);
}

// The mode is only remembered here; UpdateIPVBox passes it on when it next plans a box.
bool HotList::rbIPSizing_MouseDown(fw::RadioButton& me) {
    ModGlobal::IPSizingMode = me.Index();
    return false;
}

void HotList::rbBorderWidth_Action(fw::RadioButton& me) {
    // The width is set before the page check, so it holds even without a page, and before the
    // repaint.
    ModGlobal::HotSpotBorderWidth = me.Index() == 0 ? 1 : 2;
    AuthoringHost* p = page();
    if (!p)
        return;
    if (fw::Canvas* canvas = p->overlays().Page)
        canvas->Refresh(true);
    p->redrawOutlines();
    StopRedrawHotSpot(*p);
}

} // namespace authoring
