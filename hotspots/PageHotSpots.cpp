#include "hotspots/PageHotSpots.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "book/HotLinkRecords.h"
#include "book/HotLinkStore.h"
#include "book/OverlayPlacement.h"
#include "framework/controls/ListBox.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/web/HtmlViewer.h"
#include "hotspots/HotLinkTarget.h"
#include "media/FlashMediaPass.h"

#include <vector>

namespace hotspots {

namespace {

// Survey boxes the page does not use wait here, hidden.
constexpr int kUnusedSurveyTop = -800;

// The page's record table while it is placed.
struct Records {
    fw::ListBox& table;
    std::string cell(int row, int column) const { return table.Cell(row, column); }
    book::RecordRect rect(int row) const {
        return {fw::Val(cell(row, 1)), fw::Val(cell(row, 2)), fw::Val(cell(row, 3)),
                fw::Val(cell(row, 4))};
    }
    // Why the record in `row` places nothing: a rectangle a window cannot show, for a type that
    // places its overlay over it; "" when it is placed.
    std::string leftOff(int row) const {
        switch (book::recordKind(cell(row, 0))) {
        case book::RecordKind::KeyTerms:
        case book::RecordKind::InPlaceBox:
        case book::RecordKind::Other:
            return "";
        default:
            return book::tooLargeToShow(rect(row));
        }
    }
};

book::OverlayOrigin loadingOrigin(const HotSpotHost& page) {
    return {ModGlobal::fixRes, page.reading().LeftOffset, page.reading().TopOffset,
            ModGlobal::HotSpotTopAdjustment, 0};
}

void setPlace(fw::Control& control, const fw::Rect& place) {
    control.setBounds(place.left, place.top, place.width, place.height);
}

// The first 30 lines, one row each.
void fillTable(fw::ListBox& table, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size() && i < std::size_t{book::kMaxPageRecords}; ++i) {
        const book::RecordCells cells = book::recordCells(lines[i]);
        table.AddRow(std::vector<std::string>(cells.begin(), cells.end()));
    }
}

// The records as rows of the hot-link list; each answer field shows its record's answer key.
void listRecords(HotSpotHost& page, authoring::HotList& list, const Records& records) {
    fw::ListBox* hot = list.lbHot();
    const int rows = records.table.ListCount();
    if (!hot || rows == 0)
        return;
    int counters[3] = {-1, -1, -1};
    for (int r = 0; r < rows; ++r) {
        hot->AddRow(fw::Str(r + 1));
        for (int column = 0; column <= 7; ++column)
            hot->setCell(r, column + 1, records.cell(r, column));
        if (const auto group = book::answerGroupOf(hot->Cell(r, 1))) {
            const int n = ++counters[static_cast<int>(*group)];
            if (n < book::kAnswerFields) {
                if (EditFieldTag* field = page.overlays().answerField(*group, n))
                    field->setText(hot->Cell(r, 6));
            }
        }
    }
    ModGlobal::CurHotSpot = -1;
}

void placeAnswerField(HotSpotHost& page, const Records& records, int row, book::AnswerGroup group) {
    EditFieldTag* field = page.overlays().freeAnswerField(group);
    if (!field)
        return;
    setPlace(*field, book::answerFieldPlace(records.rect(row), loadingOrigin(page)));
    if (group == book::AnswerGroup::A && ModGlobal::UseTPFConfig) {
        field->setTextFont("Arial");
        field->setTextSize(book::answerTextSize(field->Height()));
    }
    field->setTag(records.cell(row, 5));
    field->setVisible(true);
}

// A check or save button over its record's rectangle, its text empty so the page shows through.
void placeButton(HotSpotHost& page, StaticTextTag* button, const Records& records, int row) {
    if (!button)
        return;
    setPlace(*button, book::buttonPlace(records.rect(row), loadingOrigin(page)));
    button->setTag(records.cell(row, 5));
    button->setText("");
    button->setEnabled(true);
    button->setVisible(true);
}

void placeHotSpot(HotSpotHost& page, const Records& records, int row) {
    StaticTextTag* spot = book::PageOverlays::at(page.overlays().HotSpot, row);
    if (!spot)
        return;
    spot->setEnabled(true);
    spot->setVisible(true);
    spot->setTag(records.cell(row, 5));
    setPlace(*spot, book::hotSpotPlace(records.rect(row), loadingOrigin(page)));
}

void placeSurveyBox(HotSpotHost& page, const Records& records, int row) {
    CanvasTag* box = page.overlays().freeSurveyBox();
    if (!box)
        return;
    setPlace(*box, book::surveyBoxPlace(records.rect(row), loadingOrigin(page)));
    box->setVisible(true);
}

// The key-term lists laid over the page; in the first pass of a load they are filled too, once
// for each KEY record (a book opened from its project file then shows its notice that it has
// none, for each record).
void placeKeyTermLists(HotSpotHost& page, bool fill) {
    const fw::Canvas* canvas = page.overlays().Page;
    if (!canvas)
        return;
    const book::KeyTermLayout layout = book::keyTermLayout(
        {canvas->Left(), canvas->Width(), canvas->Height(), ModGlobal::KeyTermsTop,
         ModGlobal::KeyTermsLeft, ModGlobal::KeyTermsHeightMinus, ModGlobal::fixRes});
    ModGlobal::KeyTermsWidth = layout.width;
    ModGlobal::KeyTermsHeight = layout.height;
    for (int i = 0; i < book::kKeyTermLists; ++i) {
        if (fw::ListBox* list = page.overlays().lstKeyTermsA[static_cast<std::size_t>(i)])
            setPlace(*list, layout.lists[i]);
    }
    if (fill)
        page.showKeyTerms();
}

// Which of the two passes of a page load places the records: the first places every overlay;
// the second (after the page shows) lays the hot spots, survey boxes, save button and key-term
// lists again, leaves the answer fields and check buttons where the first put them, and hands
// the page's Flash records on.
enum class Pass { First, Second };

void placeRecord(HotSpotHost& page, const Records& records, int row, Pass pass) {
    using book::RecordKind;
    const bool first = pass == Pass::First;
    if (!records.leftOff(row).empty())
        return;
    switch (book::recordKind(records.cell(row, 0))) {
    case RecordKind::Survey:
        return placeSurveyBox(page, records, row);
    case RecordKind::Save:
        return placeButton(page, page.overlays().cmdSave, records, row);
    case RecordKind::AnswerA:
        return first ? placeAnswerField(page, records, row, book::AnswerGroup::A) : void();
    case RecordKind::AnswerB:
        return first ? placeAnswerField(page, records, row, book::AnswerGroup::B) : void();
    case RecordKind::AnswerC:
        return first ? placeAnswerField(page, records, row, book::AnswerGroup::C) : void();
    case RecordKind::CheckA:
        return first ? placeButton(page, page.overlays().cmdCheck, records, row) : void();
    case RecordKind::CheckB:
        return first ? placeButton(page, page.overlays().cmdCheckB, records, row) : void();
    case RecordKind::CheckC:
        return first ? placeButton(page, page.overlays().cmdCheckC, records, row) : void();
    case RecordKind::HotSpot:
        return placeHotSpot(page, records, row);
    case RecordKind::KeyTerms:
        return placeKeyTermLists(page, first);
    case RecordKind::InPlaceBox: // shown only when a hot spot that names its box is clicked
    case RecordKind::Other:
        return;
    }
}

void handOffFlashRecords(const Records& records) {
    std::vector<media::RecordLink> links;
    for (int row = 0; row < records.table.ListCount(); ++row)
        links.push_back({records.cell(row, 0), records.cell(row, 5)});
    for (const std::string& boxFile : media::flashBoxHandOffs(links))
        media::DisplaySWF(boxFile);
}

// A page with a hot spot that opens an activity (a Flash activity or package, an in-place Flash
// show, an in-place web box) has the activity player made ready once the program is idle, so
// that the click only loads the activity. Not while authoring, where hot spots open nothing.
void warmActivityPlayerFor(const Records& records) {
    if (ModGlobal::AuthModeFlag)
        return;
    for (int row = 0; row < records.table.ListCount(); ++row) {
        if (book::recordKind(records.cell(row, 0)) != book::RecordKind::HotSpot)
            continue;
        switch (hotLinkAction(hotLinkType(records.cell(row, 5)))) {
        case HotLinkAction::MediaPackage:
        case HotLinkAction::InPlaceShow:
        case HotLinkAction::InPlaceWeb:
            fw::HTMLViewer::warmActivityPlayerWhenIdle();
            return;
        default:
            break;
        }
    }
}

// The survey boxes all hidden and parked, so that the page's SURVEY records take the lowest.
void parkSurveyBoxes(HotSpotHost& page) {
    for (CanvasTag* box : page.overlays().Issues) {
        if (box) {
            box->setVisible(false);
            box->setTop(kUnusedSurveyTop);
        }
    }
}

// Places the records the table holds; in authoring mode the hot spots are then parked off the
// page, where the outlines stand in for them.
void placeRecords(HotSpotHost& page, const Records& records, Pass pass) {
    for (int row = 0; row < records.table.ListCount(); ++row)
        placeRecord(page, records, row, pass);
    if (pass == Pass::Second) {
        handOffFlashRecords(records);
        warmActivityPlayerFor(records);
    }
    if (ModGlobal::AuthModeFlag) {
        for (StaticTextTag* spot : page.overlays().HotSpot) {
            if (spot)
                spot->setTop(page.reading().HideMP);
        }
    }
}

// The page's records (read once, at most 30) in the record table; in authoring mode also listed
// in the hot-link list.
void readRecords(HotSpotHost& page, const std::string& name, fw::ListBox& table) {
    const std::vector<std::string> lines =
        book::readPageHotLinks(book::bookHotLinkStore(page.reading().bulkHotLinkFile()), name);
    authoring::HotList* list = nullptr;
    if (ModGlobal::AuthModeFlag) {
        list = &authoring::hotList(page);
        list->listPage(name, lines);
    }
    table.DeleteAllRows();
    fillTable(table, lines);
    ModGlobal::curPageHotSpotCount = table.ListCount();
    if (list)
        listRecords(page, *list, Records{table});
}

// One message for the records the passes left off the page; none when every record was placed.
void sayRecordsLeftOff(const Records& records, const std::string& fileName) {
    std::string lines;
    for (int row = 0; row < records.table.ListCount(); ++row) {
        if (const std::string why = records.leftOff(row); !why.empty())
            lines += fw::EndOfLine() + "line " + fw::Str(row + 1) + " (" + records.cell(row, 0) +
                     "): " + why + ".";
    }
    if (!lines.empty())
        fw::MsgBox("Some of the page's links cannot be shown (" + fileName + "):" + lines);
}

std::string startPass(HotSpotHost& page) {
    const std::string name = book::hotLinkFileName(page.reading().CurPage);
    page.reading().curPagename = name;
    ModGlobal::curDatFile = name;
    return name;
}

} // namespace

void LoadPageHotSpots(HotSpotHost& page) {
    const std::string name = startPass(page);
    fw::ListBox* table = page.overlays().lbDat;
    if (!table)
        return;
    clearHotSpotTextsAndSurveyBoxes(page);
    for (StaticTextTag* spot : page.overlays().HotSpot) {
        if (spot) {
            spot->setEnabled(true);
            spot->setTransparent(true);
        }
    }
    ModGlobal::ButtonInUse.clear();
    readRecords(page, name, *table);
    placeRecords(page, Records{*table}, Pass::First);
}

void LoadUnshownPageRecords(HotSpotHost& page) {
    const std::string name = startPass(page);
    fw::ListBox* table = page.overlays().lbDat;
    if (!table)
        return;
    if (ModGlobal::AuthModeFlag)
        readRecords(page, name, *table); // the page's count is that of its list
    else
        ModGlobal::curPageHotSpotCount = 0;
    table->DeleteAllRows();
}

// Nothing runs between the two passes of a load, so the record table, the hot-link list and the
// hot spots' text still hold what the first pass put there; only the places are laid again.
void LoadFlashMedia(HotSpotHost& page) {
    const std::string name = startPass(page);
    fw::ListBox* table = page.overlays().lbDat;
    if (!table)
        return;
    parkSurveyBoxes(page);
    ModGlobal::ButtonInUse.clear();
    const Records records{*table};
    placeRecords(page, records, Pass::Second);
    sayRecordsLeftOff(records, name);
}

void clearHotSpotTextsAndSurveyBoxes(HotSpotHost& page) {
    for (StaticTextTag* spot : page.overlays().HotSpot) {
        if (spot)
            spot->setText("");
    }
    parkSurveyBoxes(page);
}

} // namespace hotspots
