/*
 * Moves the hot-link list between the window, the page's overlays and the stored records. listPage
 * empties the list for a new page and remembers the stored lines that exceed its capacity;
 * SaveHotListData later gathers the rows and passes those lines along, so they are not lost.
 * Leaving a page goes through storeBeforeLeavingPage, which stores first and asks only on failure.
 * The rest lays answer fields over the page, sets the buttons' state and writes the file of an
 * in-place box.
 */
#include "authoring/HotList.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "authoring/HotListParts.h"
#include "book/HotLinkRecords.h"
#include "book/HotLinkStore.h"
#include "book/OverlayPlacement.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "media/InPlaceBoxFile.h"

#include <iostream>

namespace authoring {

namespace {

constexpr const char* kLeaveQuestion =
    "The hot links of this page could not be saved. Leave the page without them?";

// Shown instead of the path and reason when the store answers BulkRefused.
constexpr const char* kBulkRefusal =
    "Saving updated .DAT files not supported if editing using .dtx file!";

} // namespace

// ---- Methods -------------------------------------------------------------------------------

void HotList::ShowAnswersInTextBoxes() {
    AuthoringHost* p = page();
    const fw::ListBox* list = lbHot();
    if (!p || !list)
        return;
    // Hide every answer field first: a field whose row was deleted or changed kind would otherwise
    // stay on the page.
    for (int i = 0; i < book::kAnswerFields; ++i) {
        for (const book::AnswerGroup group :
             {book::AnswerGroup::A, book::AnswerGroup::B, book::AnswerGroup::C}) {
            if (EditFieldTag* field = p->overlays().answerField(group, i))
                field->setVisible(false);
        }
    }
    const fw::Canvas* canvas = p->overlays().Page;
    const book::OverlayOrigin origin{ModGlobal::fixRes, p->reading().LeftOffset,
                                     p->reading().TopOffset, ModGlobal::HotSpotTopAdjustment,
                                     canvas ? canvas->Top() - ModGlobal::PageTopAdjustment : 0};
    int counters[3] = {-1, -1, -1};
    for (int row = 0; row < list->ListCount(); ++row) {
        const auto group = book::answerGroupOf(list->Cell(row, 1));
        if (!group)
            continue;
        // Each group counts its own rows, starting at -1 so that the first one gets field 0. Rows
        // of kinds A, B, A fill A 0, B 0 and A 1. A row with no matching field is skipped but
        // still counted.
        const int n = ++counters[static_cast<int>(*group)];
        EditFieldTag* field = p->overlays().answerField(*group, n);
        if (!field)
            continue;
        const book::RecordRect rect{fw::Val(list->Cell(row, 2)), fw::Val(list->Cell(row, 3)),
                                    fw::Val(list->Cell(row, 4)), fw::Val(list->Cell(row, 5))};
        field->setText(list->Cell(row, kLinkColumn));
        const fw::Rect place = book::answerFieldPlace(rect, origin);
        field->setBounds(place.left, place.top, place.width, place.height);
        field->setVisible(true);
    }
}

// Names the record file to write: the current .dat file when VVHotLinkFlag is set or there is no
// page, otherwise the name derived from the current page.
std::string HotList::pageRecordName() const {
    const AuthoringHost* p = page();
    if (ModGlobal::VVHotLinkFlag || !p)
        return ModGlobal::curDatFile;
    return book::hotLinkFileName(p->reading().CurPage);
}

bool HotList::SaveHotListData(Report report) {
    fw::ListBox* list = lbHot();
    AuthoringHost* p = page();
    // With no list or page there is nothing to store, which counts as success so that callers may
    // go on.
    if (!list || !p)
        return true;
    // What the author is typing into a cell belongs to the list.
    list->EndEditing();
    std::vector<book::StoredRecord> records;
    for (int row = 0; row < list->ListCount(); ++row) {
        book::StoredRecord record;
        // Column 0, the row number, is not stored, so column 1 goes to index 0 and column 2 to
        // index 1.
        for (int column = 1; column <= kLinkColumn; ++column)
            record[static_cast<std::size_t>(column - 1)] = list->Cell(row, column);
        records.push_back(std::move(record));
    }
    const std::string name = pageRecordName();
    // The surplus lines go along only when they were read for the file now being written;
    // otherwise one page's records would end up in another page's file.
    const std::string text =
        book::hotLinkText(records, keptFor_ == name ? keptLines_ : std::vector<std::string>{});
    const book::StoreResult result =
        book::writePageHotLinks(book::bookHotLinkStore(p->reading().bulkHotLinkFile()), name, text);
    if (result.stored())
        return true;
    const std::string message =
        result.outcome == book::StoreWrite::BulkRefused
            ? std::string(kBulkRefusal)
            : "Could not write file: " + result.path + fw::EndOfLine() + result.reason;
    if (report == Report::StandardError)
        std::cerr << "MacTesselReader: " << message << std::endl;
    else
        fw::MsgBox(message);
    return false;
}

bool HotList::storeBeforeLeavingPage() {
    // Once the author has agreed to leave without storing, later calls succeed without trying or
    // asking again, until listPage clears leftUnstored_. On a failure the reason has already been
    // shown when this question appears, and only OK leaves the page.
    if (leftUnstored_ || SaveHotListData())
        return true;
    if (fw::MsgBox(kLeaveQuestion, kOkCancelCaution, ModGlobal::BookTitle) != fw::kAnswerOK)
        return false;
    leftUnstored_ = true;
    return true;
}

// Resets the window for a page but adds no rows. keptFor_ and keptLines_ must be set together,
// since SaveHotListData checks the one before using the other.
void HotList::listPage(const std::string& pageFileName,
                       const std::vector<std::string>& storedLines) {
    if (fw::ListBox* list = lbHot())
        list->DeleteAllRows();
    curHotRow = 0;
    curCellExtension.clear();
    leftUnstored_ = false;
    setTitle(hotListTitleFor(pageFileName));
    keptFor_ = pageFileName;
    keptLines_ = book::linesPastCapacity(storedLines);
    // The insert succeeds only the first time a file name is seen, so the notice appears once per
    // file. With 3 surplus lines the total shown is kMaxPageRecords + 3.
    if (!keptLines_.empty() && toldSurplus_.insert(pageFileName).second) {
        fw::MsgBox(pageFileName + " holds " +
                   fw::Str(book::kMaxPageRecords + static_cast<int>(keptLines_.size())) +
                   " records; the page uses the first " + fw::Str(book::kMaxPageRecords) +
                   ". The others are kept.");
    }
}

// Disabling turns all these buttons off; enabling gives back the move and redraw buttons only if
// lbHot_CellClick has set rowClicked_.
void HotList::EnableNavHotList(bool enable) {
    for (fw::Control* button :
         {static_cast<fw::Control*>(pbApply()), static_cast<fw::Control*>(pbReset()),
          static_cast<fw::Control*>(pbRevert())}) {
        if (button)
            button->setEnabled(enable);
    }
    // With no row clicked yet they have nothing to act on.
    for (fw::Control* button :
         {static_cast<fw::Control*>(pbMoveDown()), static_cast<fw::Control*>(pbMoveUp()),
          static_cast<fw::Control*>(bbRedraw())}) {
        if (button)
            button->setEnabled(enable && rowClicked_);
    }
}

void HotList::Set_efLastPageDup() {
    const fw::TextField* lastPage = efLastPage();
    fw::TextField* shown = efLastPageDup();
    const AuthoringHost* p = page();
    if (!lastPage || !shown)
        return;
    double value = fw::Val(lastPage->Text());
    // A value of -1 takes the cover off the count: 24 in efLastPage is shown as 23.
    if (p && p->reading().DeductCoverFromLastPage == -1)
        value -= 1;
    shown->setText(fw::Str(value));
}

// Plans the in-place box from ModGlobal::LinkText, which the caller sets beforehand, and from the
// given rectangle. An unsuitable row number skips only the cell update; the box file is still
// written.
void HotList::UpdateIPVBox(int row, int left, int top, int width, int height) {
    AuthoringHost* p = page();
    if (!p)
        return;
    p->window().Refresh(true);
    const media::InPlaceBoxPlan plan =
        media::planInPlaceBox(ModGlobal::LinkText, p->reading().CurPage, {left, top, width, height},
                              ModGlobal::IPSizingMode);
    fw::ListBox* list = lbHot();
    // For a video the planned box may differ from the one asked for, so the row takes over the
    // planned numbers.
    if (plan.kind == media::InPlaceKind::Video && list && row >= 0 && row < list->ListCount()) {
        list->setCell(row, 2, fw::Str(plan.box.left));
        list->setCell(row, 3, fw::Str(plan.box.top));
        list->setCell(row, 4, fw::Str(plan.box.width));
        list->setCell(row, 5, fw::Str(plan.box.height));
    }
    // Without a link no file is written, though the cells above may already have changed. With
    // one, an existing file is replaced without a question.
    if (ModGlobal::LinkText.empty())
        return;
    media::writeInPlaceBoxFile(ModGlobal::bookFolder(), plan, media::Replace::WithoutAsking);
}

} // namespace authoring
