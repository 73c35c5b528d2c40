#include "authoring/HotList.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "authoring/HotListWindow.h"
#include "book/HotLinkRecords.h"
#include "book/HotLinkStore.h"
#include "book/OverlayPlacement.h"
#include "framework/Implicit.h"
#include "framework/Services.h"
#include "framework/Strings.h"
#include "framework/TestDriver.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "media/InPlaceBoxFile.h"

#include <iostream>

namespace authoring {

namespace {

constexpr const char* kLeaveQuestion =
    "The hot links of this page could not be saved. Leave the page without them?";
constexpr const char* kBulkRefusal =
    "Saving updated .DAT files not supported if editing using .dtx file!";
// OK and Cancel, the caution icon.
constexpr int kOkCancelCaution = 1 + 48;
// Yes and No.
constexpr int kYesNo = 4;

constexpr int kFirstCoordinateColumn = 2;
constexpr int kLastCoordinateColumn = 5;
constexpr std::size_t kLongestCoordinate = 5;

// The window that hotList(page) is building, so that its Open lists that book window's page.
AuthoringPage* pageBeingAttached = nullptr;

void registerListState() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    fw::registerState("HotList.curHotRow", [] {
        const HotList* list = hotListIfOpen();
        return list ? fw::Value(std::int64_t{list->curHotRow}) : fw::Value();
    });
    fw::registerState("HotList.curCellExtension", [] {
        const HotList* list = hotListIfOpen();
        return list ? fw::Value(list->curCellExtension) : fw::Value();
    });
    fw::registerState("HotList.HotListLoadedFlag", [] {
        const HotList* list = hotListIfOpen();
        return list ? fw::Value(list->HotListLoadedFlag) : fw::Value();
    });
}

// A control of the design: its parent, place, text size 11 (0 keeps the default), caption.
template <class T> T* placed(T* control, fw::Control* parent, fw::Rect place, int textSize = 11) {
    if (parent)
        control->setParent(parent);
    control->setBounds(place.left, place.top, place.width, place.height);
    if (textSize > 0)
        control->setTextSize(textSize);
    return control;
}

bool isCoordinateColumn(int column) {
    return column >= kFirstCoordinateColumn && column <= kLastCoordinateColumn;
}

int wholeCell(const fw::ListBox& list, int row, int column) {
    return book::wholePixels(fw::Val(list.Cell(row, column)));
}

} // namespace

bool coordinateCellTakes(const std::string& key, const std::string& cellText) {
    if (key == "\x08" || key == "\x1c" || key == "\x1d" || key == "\x7f")
        return true;
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
        return cellText.size() < kLongestCoordinate;
    return false;
}

std::string linkCellText(const std::string& edited) {
    std::string kept;
    for (const char c : edited) {
        if (c != '|' && c != '\r' && c != '\n')
            kept += c;
    }
    return kept;
}

std::string keptExtension(const std::string& link) {
    const std::string ending = fw::Lowercase(fw::Right(link, 4));
    for (const char* kept : {".pag", ".web", ".htm"}) {
        if (ending == kept)
            return ending;
    }
    return "";
}

std::string keptExtensionAdvice(const std::string& extension) {
    if (extension == ".pag")
        return "Goto Page RuzOzeve must use the extension .pag after the page number";
    if (extension == ".web")
        return "Web RuzOzeve should use the extension .web to clearly designate a resource to be "
               "displayed in a browser.";
    if (extension == ".htm")
        return "YouTube RuzOzeve should use the extension .htm.";
    return "";
}

HotList::HotList() : fw::Window("HotList", fw::Frame::Document) {
    registerListState();
    if (pageBeingAttached)
        attachPage(*pageBeingAttached);
}

HotList::~HotList() = default;

void HotList::Layout() {
    setTitle("RuzOzeve");
    setBounds(0, 0, 363, 640);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(false);
    setCloseBox(false);
    setMinimizeBox(false);
    // The authoring switch moves it beside the book window before showing it.
    setPlacement(fw::Placement::Default);
    setBackColor(fw::Color::rgb(255, 255, 255));
    setVisible(false);
}

// The controls at their design places, which hold for both heights of the window: at 261 pixels
// the option groups lie below its lower edge.
void HotList::CreateControls() {
    auto* strip = placed(add<fw::Canvas>("Canvas1"), nullptr, {0, 0, 362, 72}, 0);
    auto* remove = placed(add<fw::PushButton>("pbDeleteRow"), strip, {8, 40, 163, 20});
    remove->setText("&Delete Selected HotLink");
    remove->setEnabled(false);
    remove->onAction = [this] { pbDeleteRow_Action(); };
    auto* up = placed(add<fw::PushButton>("pbMoveUp"), strip, {209, 6, 108, 20});
    up->setText("Move Row &Up");
    up->setEnabled(false);
    up->onAction = [this] { pbMoveUp_Action(); };
    auto* down = placed(add<fw::PushButton>("pbMoveDown"), strip, {209, 40, 108, 20});
    down->setText("Move Row Do&wn");
    down->setEnabled(false);
    down->onAction = [this] { pbMoveDown_Action(); };
    auto* redraw = placed(add<fw::BevelButton>("bbRedraw"), strip, {147, 6, 37, 20}, 0);
    redraw->setText("&Redraw");
    redraw->setVisible(false);
    redraw->setEnabled(false);
    redraw->onAction = [this] { bbRedraw_Action(); };
    auto* caption = placed(add<fw::Label>("stVSizing1"), strip, {8, 7, 127, 17});
    caption->setText("RuzOzeve on this page:");

    // Project options: their handlers come with the project file.
    auto* project = placed(add<fw::GroupBox>("GroupBox2"), nullptr, {0, 375, 362, 260});
    project->setText("Project Options");
    auto* fmPages = placed(add<fw::TextField>("efFMPages"), project, {123, 397, 40, 22});
    fmPages->setMask("###");
    fmPages->setLimitText(3);
    fmPages->setText("0");
    auto* defaultPage = placed(add<fw::TextField>("efDefaultPage"), project, {123, 452, 40, 22});
    defaultPage->setLimitText(3);
    defaultPage->setText("1");
    placed(add<fw::PushButton>("pbReset"), project, {171, 397, 186, 20})
        ->setText("&Set Chapter Titles to Default");
    auto* apply = placed(add<fw::PushButton>("pbApply"), project, {295, 452, 62, 20});
    apply->setText("&Update TPF");
    apply->setVisible(false);
    placed(add<fw::PushButton>("pbRevert"), project, {171, 424, 186, 20})
        ->setText("&Restore Previous TPF");
    placed(add<fw::CheckBox>("cbAllowBookMarks"), project, {176, 452, 119, 20})
        ->setText("Allow Bookmarks");
    placed(add<fw::Label>("StaticText1"), project, {6, 401, 103, 20})
        ->setText("Front Matter Pages:");
    auto* lastPage = placed(add<fw::TextField>("efLastPage"), project, {123, 423, 40, 22});
    lastPage->setMask("####");
    lastPage->setLimitText(3);
    lastPage->setText("10");
    lastPage->setVisible(false);
    lastPage->setEnabled(false);
    placed(add<fw::Label>("StaticText2"), project, {8, 424, 103, 20})->setText("Last Page Number:");
    placed(add<fw::Label>("StaticText3"), project, {8, 452, 103, 20})->setText("Default page:");
    auto* chapters = placed(add<fw::ListBox>("lbChapters", -1, 4), project, {0, 486, 362, 147}, 0);
    chapters->setHasHeading(true);
    auto* lastPageShown = placed(add<fw::TextField>("efLastPageDup"), project, {123, 424, 40, 22});
    lastPageShown->setMask("####");
    lastPageShown->setLimitText(3);
    lastPageShown->setText("10");
    lastPageShown->setEnabled(false);

    // Authoring options.
    auto* options = placed(add<fw::GroupBox>("GroupBox1"), nullptr, {0, 293, 362, 77});
    options->setText("Authoring Options");
    auto* sizing = placed(add<fw::Canvas>("cnVideoSizing"), options, {8, 317, 349, 26}, 0);
    static constexpr struct {
        const char* caption;
        fw::Rect place;
    } kSizing[] = {{"&Free", {91, 322, 54, 15}},
                   {"&Snap", {144, 322, 54, 15}},
                   {"&320x240", {201, 322, 77, 15}},
                   {"&640x480", {280, 322, 77, 15}}};
    for (int i = 0; i < 4; ++i) {
        auto* button = placed(add<fw::RadioButton>("rbIPSizing", i), sizing, kSizing[i].place);
        button->setGroup("rbIPSizing");
        button->setText(kSizing[i].caption);
        button->setValue(i == 0);
        button->onMouseDown = [this, button](int, int) { return rbIPSizing_MouseDown(*button); };
    }
    placed(add<fw::Label>("stVSizing"), sizing, {10, 317, 75, 17})->setText("InPlace Sizing:");
    auto* border = placed(add<fw::Canvas>("cnIPBorderWidth"), options, {8, 343, 354, 27}, 0);
    placed(add<fw::Label>("stVSizing2"), border, {13, 348, 75, 17})->setText("Border:");
    // Thick is made before Thin.
    static constexpr struct {
        int index;
        const char* caption;
        fw::Rect place;
    } kBorders[] = {{1, "T&hick", {176, 349, 60, 16}}, {0, "&Thin", {117, 349, 47, 16}}};
    for (const auto& b : kBorders) {
        auto* button = placed(add<fw::RadioButton>("rbBorderWidth", b.index), border, b.place);
        button->setGroup("rbBorderWidth");
        button->setText(b.caption);
        button->setValue(b.index == 1);
        button->onAction = [this, button] { rbBorderWidth_Action(*button); };
    }

    auto* list = placed(add<fw::ListBox>("lbHot", -1, kShownColumns), nullptr, {0, 84, 362, 197});
    list->setHasHeading(true);
    for (int column = kFirstCoordinateColumn; column <= kLinkColumn; ++column)
        list->setColumnType(column, fw::ListBox::CellType::Editable);
    list->onCellClick = [this](int row, int column, int, int) {
        return lbHot_CellClick(row, column);
    };
    list->onCellAction = [this](int row, int column) { lbHot_CellAction(row, column); };
    list->onCellKeyDown = [this](int row, int column, const std::string& key) {
        return lbHot_CellKeyDown(row, column, key);
    };
    list->onCellLostFocus = [this](int row, int column) { lbHot_CellLostFocus(row, column); };
    list->onSortColumn = [](int) { return true; }; // the rows keep the records' order
    auto* table = placed(add<fw::ListBox>("lbDat", -1, 17), nullptr, {439, 95, 72, 22}, 12);
    table->setHasHeading(true);
    table->setVisible(false);
}

void HotList::OpenEvent() {
    HotListLoadedFlag = false;
    if (ModGlobal::UseTPFConfig) {
        setHeight(kProjectHeight);
        fw::ListBox* chapters = lbChapters();
        static constexpr const char* kChapterHeadings[] = {"Chapter#", "Enabled", "First Page#",
                                                           "Chapter Title"};
        for (int column = 0; column < 4; ++column)
            chapters->setHeading(column, kChapterHeadings[column]);
        chapters->setColumnWidths("25%,0,25%,50%");
        for (int n = 0; n < kChapterRows; ++n)
            chapters->AddRow(fw::Str(n + 1));
        chapters->setColumnType(1, fw::ListBox::CellType::CheckBox);
        LoadTPF();
    } else {
        setHeight(kBookHeight);
    }
    fw::ListBox* list = lbHot();
    static constexpr const char* kHeadings[kShownColumns] = {"#",     "Type",   "Left", "Top",
                                                             "Width", "Height", "Link"};
    for (int column = 0; column < kShownColumns; ++column)
        list->setHeading(column, kHeadings[column]);
    list->setColumnWidths("5%,11%,11%,11%,12%,12%");

    // The authoring options in force; a value that names no button is taken as the default.
    if (ModGlobal::IPSizingMode < 0 || ModGlobal::IPSizingMode > 3)
        ModGlobal::IPSizingMode = 0;
    if (ModGlobal::HotSpotBorderWidth < 1 || ModGlobal::HotSpotBorderWidth > 2)
        ModGlobal::HotSpotBorderWidth = 2;
    rbIPSizing(ModGlobal::IPSizingMode)->setValue(true);
    rbBorderWidth(ModGlobal::HotSpotBorderWidth - 1)->setValue(true);

    ModGlobal::ReDrawingHotSpotRow = -1;
    HotListLoadedFlag = true;
    if (!ModGlobal::VVHotLinkFlag) {
        if (AuthoringPage* p = page())
            p->LoadPageHotSpots();
    }
    setTop(ModGlobal::HotListTop);
}

bool HotList::CancelCloseEvent(bool appQuitting) {
    if (appQuitting)
        return false;
    return !storeBeforeLeavingPage();
}

void HotList::CloseEvent() {
    UpdateTPFFile();
    Hide();
}

void HotList::MovedEvent() {
    ModGlobal::HotListTop = Top();
}

fw::ListBox* HotList::lbHot() const {
    return controlIf<fw::ListBox>("lbHot");
}
fw::ListBox* HotList::lbChapters() const {
    return controlIf<fw::ListBox>("lbChapters");
}
fw::ListBox* HotList::lbDat() const {
    return controlIf<fw::ListBox>("lbDat");
}
fw::BevelButton* HotList::bbRedraw() const {
    return controlIf<fw::BevelButton>("bbRedraw");
}
fw::PushButton* HotList::pbDeleteRow() const {
    return controlIf<fw::PushButton>("pbDeleteRow");
}
fw::PushButton* HotList::pbMoveUp() const {
    return controlIf<fw::PushButton>("pbMoveUp");
}
fw::PushButton* HotList::pbMoveDown() const {
    return controlIf<fw::PushButton>("pbMoveDown");
}
fw::PushButton* HotList::pbReset() const {
    return controlIf<fw::PushButton>("pbReset");
}
fw::PushButton* HotList::pbApply() const {
    return controlIf<fw::PushButton>("pbApply");
}
fw::PushButton* HotList::pbRevert() const {
    return controlIf<fw::PushButton>("pbRevert");
}
fw::TextField* HotList::efFMPages() const {
    return controlIf<fw::TextField>("efFMPages");
}
fw::TextField* HotList::efDefaultPage() const {
    return controlIf<fw::TextField>("efDefaultPage");
}
fw::TextField* HotList::efLastPage() const {
    return controlIf<fw::TextField>("efLastPage");
}
fw::TextField* HotList::efLastPageDup() const {
    return controlIf<fw::TextField>("efLastPageDup");
}
fw::CheckBox* HotList::cbAllowBookMarks() const {
    return controlIf<fw::CheckBox>("cbAllowBookMarks");
}
fw::RadioButton* HotList::rbIPSizing(int index) const {
    return controlIf<fw::RadioButton>("rbIPSizing", index);
}
fw::RadioButton* HotList::rbBorderWidth(int index) const {
    return controlIf<fw::RadioButton>("rbBorderWidth", index);
}

void HotList::attachPage(AuthoringPage& page) {
    page_ = &page;
    pageWindow_ = fw::Window::handle(&page.window());
}

AuthoringPage* HotList::page() const {
    return pageWindow_.expired() ? nullptr : page_;
}

// ---- The list's handlers -------------------------------------------------------------------

void HotList::setRowTitle() {
    setTitle("curHotRow = " + fw::Str(curHotRow));
}

void HotList::renumberRows() {
    fw::ListBox* list = lbHot();
    for (int row = 0; row < list->ListCount(); ++row)
        list->setCell(row, 0, fw::Str(row + 1));
}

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
    AuthoringPage* p = page();
    if (!p)
        return;
    if (fw::Canvas* canvas = p->Page())
        canvas->Refresh(true);
    ShowAnswersInTextBoxes();
    p->ARefreshAllRectangles();
}

bool HotList::lbHot_CellClick(int row, int column) {
    AuthoringPage* p = page();
    if (p)
        StopRedrawHotSpot(*p);
    curHotRow = row + 1;
    setRowTitle();
    for (fw::Control* button :
         {static_cast<fw::Control*>(pbDeleteRow()), static_cast<fw::Control*>(pbMoveUp()),
          static_cast<fw::Control*>(pbMoveDown()), static_cast<fw::Control*>(bbRedraw())}) {
        if (button)
            button->setEnabled(true);
    }
    curCellExtension.clear();
    fw::ListBox* list = lbHot();
    // Columns 2 to 6 are editable: the list opens the clicked cell's editor after this.
    if (column == kLinkColumn && list && row < list->ListCount())
        curCellExtension = keptExtension(list->Cell(row, column));
    ModGlobal::CurHotSpot = row;
    if (p) {
        ShowAnswersInTextBoxes();
        p->ARefreshAllRectangles();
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
    if (AuthoringPage* p = page()) {
        if (fw::Canvas* canvas = p->Page())
            canvas->Refresh(true);
    }
    ModGlobal::CurHotSpot = row;
}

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
        const std::string question = keptExtensionAdvice(curCellExtension) + fw::EndOfLine() +
                                     fw::EndOfLine() + "Do you want to preserve the " +
                                     curCellExtension + " extension on this HotLink";
        if (fw::MsgBox(question, kYesNo, "Preserve extension?") == fw::kAnswerYes)
            list->setCell(row, column, list->Cell(row, column) + curCellExtension);
        curCellExtension.clear();
    }
    if (book::recordKind(list->Cell(row, 1)) == book::RecordKind::InPlaceBox) {
        ModGlobal::LinkText = list->Cell(row, kLinkColumn);
        ModGlobal::ReDrawingHotSpotRow = -2;
        UpdateIPVBox(row, wholeCell(*list, row, 2), wholeCell(*list, row, 3),
                     wholeCell(*list, row, 4), wholeCell(*list, row, 5));
    }
}

void HotList::pbDeleteRow_Action() {
    setRowTitle();
    fw::ListBox* list = lbHot();
    if (!list || curHotRow == 0 || list->ListCount() == 0 || curHotRow > list->ListCount())
        return;
    list->RemoveRow(curHotRow - 1);
    AuthoringPage* p = page();
    if (SaveHotListData()) {
        // The page's overlays and the list are made anew from what is stored.
        if (p)
            p->LoadPageHotSpots();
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
    if (AuthoringPage* p = page())
        p->window().setMouseCursor(fw::Cursor::TxpArrow);
}

bool HotList::rbIPSizing_MouseDown(fw::RadioButton& me) {
    ModGlobal::IPSizingMode = me.Index();
    return false;
}

void HotList::rbBorderWidth_Action(fw::RadioButton& me) {
    ModGlobal::HotSpotBorderWidth = me.Index() == 0 ? 1 : 2;
    AuthoringPage* p = page();
    if (!p)
        return;
    if (fw::Canvas* canvas = p->Page())
        canvas->Refresh(true);
    p->ARefreshAllRectangles();
    StopRedrawHotSpot(*p);
}

// ---- Methods -------------------------------------------------------------------------------

void HotList::ShowAnswersInTextBoxes() {
    AuthoringPage* p = page();
    const fw::ListBox* list = lbHot();
    if (!p || !list)
        return;
    for (int i = 0; i < book::kAnswerFields; ++i) {
        for (const book::AnswerGroup group :
             {book::AnswerGroup::A, book::AnswerGroup::B, book::AnswerGroup::C}) {
            if (EditFieldTag* field = answerField(*p, group, i))
                field->setVisible(false);
        }
    }
    const fw::Canvas* canvas = p->Page();
    const book::OverlayOrigin origin{ModGlobal::fixRes, p->pageLeftOffset(), p->pageTopOffset(),
                                     ModGlobal::HotSpotTopAdjustment,
                                     canvas ? canvas->Top() - ModGlobal::PageTopAdjustment : 0};
    int counters[3] = {-1, -1, -1};
    for (int row = 0; row < list->ListCount(); ++row) {
        const auto group = book::answerGroupOf(list->Cell(row, 1));
        if (!group)
            continue;
        const int n = ++counters[static_cast<int>(*group)];
        EditFieldTag* field = n < book::kAnswerFields ? answerField(*p, *group, n) : nullptr;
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

std::string HotList::pageRecordName() const {
    const AuthoringPage* p = page();
    if (ModGlobal::VVHotLinkFlag || !p)
        return ModGlobal::curDatFile;
    return book::hotLinkFileName(p->currentPage());
}

bool HotList::SaveHotListData(Report report) {
    fw::ListBox* list = lbHot();
    AuthoringPage* p = page();
    if (!list || !p)
        return true;
    // What the author is typing into a cell belongs to the list.
    list->EndEditing();
    std::vector<book::StoredRecord> records;
    for (int row = 0; row < list->ListCount(); ++row) {
        book::StoredRecord record;
        for (int column = 1; column <= kLinkColumn; ++column)
            record[static_cast<std::size_t>(column - 1)] = list->Cell(row, column);
        records.push_back(std::move(record));
    }
    const std::string name = pageRecordName();
    const std::string text =
        book::hotLinkText(records, keptFor_ == name ? keptLines_ : std::vector<std::string>{});
    const book::StoreResult result =
        book::writePageHotLinks(book::bookHotLinkStore(p->bulkHotLinkFile()), name, text);
    if (result.stored())
        return true;
    const std::string message = result.outcome == book::StoreWrite::BulkRefused
                                    ? std::string(kBulkRefusal)
                                    : "Could not write file: " + result.path;
    if (report == Report::StandardError)
        std::cerr << "MacTesselReader: " << message << std::endl;
    else
        fw::MsgBox(message);
    return false;
}

bool HotList::storeBeforeLeavingPage() {
    if (leftUnstored_ || SaveHotListData())
        return true;
    if (fw::MsgBox(kLeaveQuestion, kOkCancelCaution, ModGlobal::BookTitle) != fw::kAnswerOK)
        return false;
    leftUnstored_ = true;
    return true;
}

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
    if (!keptLines_.empty() && toldSurplus_.insert(pageFileName).second) {
        fw::MsgBox(pageFileName + " holds " +
                   fw::Str(book::kMaxPageRecords + static_cast<int>(keptLines_.size())) +
                   " records; the page uses the first " + fw::Str(book::kMaxPageRecords) +
                   ". The others are kept.");
    }
}

void HotList::EnableNavHotList(bool enable) {
    for (fw::Control* button :
         {static_cast<fw::Control*>(pbApply()), static_cast<fw::Control*>(pbMoveDown()),
          static_cast<fw::Control*>(pbMoveUp()), static_cast<fw::Control*>(pbReset()),
          static_cast<fw::Control*>(pbRevert()), static_cast<fw::Control*>(bbRedraw())}) {
        if (button)
            button->setEnabled(enable);
    }
}

void HotList::Set_efLastPageDup() {
    const fw::TextField* lastPage = efLastPage();
    fw::TextField* shown = efLastPageDup();
    const AuthoringPage* p = page();
    if (!lastPage || !shown)
        return;
    double value = fw::Val(lastPage->Text());
    if (p && p->deductCoverFromLastPage() == -1)
        value -= 1;
    shown->setText(fw::Str(value));
}

void HotList::UpdateIPVBox(int row, int left, int top, int width, int height) {
    AuthoringPage* p = page();
    if (!p)
        return;
    p->window().Refresh(true);
    const media::InPlaceBoxPlan plan = media::planInPlaceBox(
        ModGlobal::LinkText, p->currentPage(), {left, top, width, height}, ModGlobal::IPSizingMode);
    fw::ListBox* list = lbHot();
    if (plan.kind == media::InPlaceKind::Video && list && row >= 0 && row < list->ListCount()) {
        list->setCell(row, 2, fw::Str(plan.box.left));
        list->setCell(row, 3, fw::Str(plan.box.top));
        list->setCell(row, 4, fw::Str(plan.box.width));
        list->setCell(row, 5, fw::Str(plan.box.height));
    }
    if (ModGlobal::LinkText.empty())
        return;
    media::writeInPlaceBoxFile(ModGlobal::bookFolder(), plan, media::Replace::WithoutAsking);
}

// Not built yet: the project file is read and rewritten by the project options.
void HotList::LoadTPF() {}
void HotList::UpdateTPFFile() {}

HotList& hotList(AuthoringPage& page) {
    pageBeingAttached = &page;
    HotList& list = fw::Implicit<HotList>::get();
    pageBeingAttached = nullptr;
    list.attachPage(page);
    return list;
}

HotList* hotListIfOpen() {
    return fw::Implicit<HotList>::ifOpen();
}

std::string hotListTitleFor(const std::string& pageFileName) {
    return ModGlobal::UseTPFConfig && ModGlobal::VVHotLinkFlag ? "RuzOzeve" : pageFileName;
}

} // namespace authoring
