#include "authoring/HotList.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "app/TaggedControls.h"
#include "authoring/HotListWindow.h"
#include "authoring/ProjectFile.h"
#include "book/HotLinkRecords.h"
#include "book/HotLinkStore.h"
#include "book/OverlayPlacement.h"
#include "book/ReaderText.h"
#include "framework/Implicit.h"
#include "framework/Menu.h"
#include "framework/Services.h"
#include "framework/StateRegistry.h"
#include "framework/Strings.h"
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

#include <algorithm>
#include <iostream>

namespace authoring {

namespace {

constexpr const char* kLeaveQuestion =
    "The hot links of this page could not be saved. Leave the page without them?";
constexpr const char* kProjectLeaveQuestion =
    "The project options could not be saved. Leave without them?";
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

// A value of the open window for the dump; none while it is not open.
template <class Get> void registerListValue(const char* name, Get get) {
    fw::registerState(name, [get] {
        const HotList* list = hotListIfOpen();
        return list ? fw::Value(get(*list)) : fw::Value();
    });
}

void registerListState() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerListValue("HotList.curHotRow",
                      [](const HotList& l) { return std::int64_t{l.curHotRow}; });
    registerListValue("HotList.curCellExtension",
                      [](const HotList& l) { return l.curCellExtension; });
    registerListValue("HotList.HotListLoadedFlag",
                      [](const HotList& l) { return l.HotListLoadedFlag; });
    registerListValue("HotList.FMPages", [](const HotList& l) { return std::int64_t{l.FMPages}; });
    registerListValue("HotList.LastPage",
                      [](const HotList& l) { return std::int64_t{l.LastPage}; });
    registerListValue("HotList.BailOutFlag", [](const HotList& l) { return l.BailOutFlag; });
}

// A text with the two characters the project file reserves ("|" between fields, "^" between a
// section's title and page) taken out.
std::string withoutReservedCharacters(const std::string& text) {
    return book::withoutCharacters(text, "|^");
}

bool isReservedKey(const std::string& key) {
    return key == "|" || key == "^";
}

// Digits only, at least one.
bool isWholeNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool movesOn(const std::string& key) {
    return key == "\t" || key == "\r";
}

// A field keeps no reserved character, also when one is pasted.
void keepWithoutReserved(fw::TextField& field) {
    const std::string kept = withoutReservedCharacters(field.Text());
    if (kept != field.Text())
        field.setText(kept);
}

// Gives a field the focus with the caret after its last character.
void focusAtEnd(fw::TextField* field) {
    if (!field)
        return;
    field->SetFocus();
    field->setSelStart(static_cast<int>(field->Text().size()));
}

// Where the project file is, for the messages.
std::string projectFilePath() {
    return ModGlobal::TPFFilePath ? ModGlobal::TPFFilePath->absolutePath() : ModGlobal::TPFFIle;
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
    return book::withoutCharacters(edited, "|\r\n");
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
    fmPages->onKeyDown = [this](const std::string& key) { return efFMPages_KeyDown(key); };
    fmPages->onLostFocus = [this] { efFMPages_LostFocus(); };
    fmPages->onTextChange = [fmPages] { keepWithoutReserved(*fmPages); };
    auto* defaultPage = placed(add<fw::TextField>("efDefaultPage"), project, {123, 452, 40, 22});
    defaultPage->setLimitText(3);
    defaultPage->setText("1");
    defaultPage->onKeyDown = [this](const std::string& key) { return efDefaultPage_KeyDown(key); };
    defaultPage->onLostFocus = [this] { efDefaultPage_LostFocus(); };
    defaultPage->onTextChange = [defaultPage] { keepWithoutReserved(*defaultPage); };
    auto* reset = placed(add<fw::PushButton>("pbReset"), project, {171, 397, 186, 20});
    reset->setText("&Set Chapter Titles to Default");
    reset->onAction = [this] { pbReset_Action(); };
    auto* apply = placed(add<fw::PushButton>("pbApply"), project, {295, 452, 62, 20});
    apply->setText("&Update TPF");
    apply->setVisible(false);
    apply->onAction = [this] { pbApply_Action(); };
    auto* revert = placed(add<fw::PushButton>("pbRevert"), project, {171, 424, 186, 20});
    revert->setText("&Restore Previous TPF");
    revert->onAction = [this] { pbRevert_Action(); };
    auto* bookmarks = placed(add<fw::CheckBox>("cbAllowBookMarks"), project, {176, 452, 119, 20});
    bookmarks->setText("Allow Bookmarks");
    bookmarks->onAction = [this] { cbAllowBookMarks_Action(); };
    placed(add<fw::Label>("StaticText1"), project, {6, 401, 103, 20})
        ->setText("Front Matter Pages:");
    auto* lastPage = placed(add<fw::TextField>("efLastPage"), project, {123, 423, 40, 22});
    lastPage->setMask("####");
    lastPage->setLimitText(3);
    lastPage->setText("10");
    lastPage->setVisible(false);
    lastPage->setEnabled(false);
    lastPage->onKeyDown = [this](const std::string& key) { return efLastPage_KeyDown(key); };
    placed(add<fw::Label>("StaticText2"), project, {8, 424, 103, 20})->setText("Last Page Number:");
    placed(add<fw::Label>("StaticText3"), project, {8, 452, 103, 20})->setText("Default page:");
    auto* chapters = placed(add<fw::ListBox>("lbChapters", -1, 4), project, {0, 486, 362, 147}, 0);
    chapters->setHasHeading(true);
    chapters->onCellClick = [this](int row, int column, int, int) {
        return lbChapters_CellClick(row, column);
    };
    chapters->onCellKeyDown = [this](int row, int column, const std::string& key) {
        return lbChapters_CellKeyDown(row, column, key);
    };
    // A pasted value keeps no reserved character either.
    chapters->onCellAction = [chapters](int row, int column) {
        const std::string kept = withoutReservedCharacters(chapters->Cell(row, column));
        if (kept != chapters->Cell(row, column))
            chapters->setCell(row, column, kept);
    };
    chapters->onSortColumn = [](int) { return true; }; // row r stays chapter r + 1
    // The table is left when the focus goes elsewhere: not when a cell of it opens or closes
    // its editor within the table.
    chapters->onLostFocus = [this] {
        if (!chaptersHoldFocus())
            lbChapters_LostFocus();
    };
    chapters->onCellLostFocus = [this](int, int) {
        if (!chaptersHoldFocus())
            lbChapters_LostFocus();
    };
    auto* lastPageShown = placed(add<fw::TextField>("efLastPageDup"), project, {123, 424, 40, 22});
    lastPageShown->setMask("####");
    lastPageShown->setLimitText(3);
    lastPageShown->setText("10");
    lastPageShown->setEnabled(false);
    lastPageShown->onKeyDown = [this](const std::string& key) { return efLastPage_KeyDown(key); };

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
    // Right of the border buttons: which link editor the drawing opens.
    auto* older = placed(add<fw::CheckBox>("cbOlderLinkEditor"), options, {246, 348, 112, 18});
    older->setText("Older link editor");
    older->setValue(ModGlobal::UseOlderLinkEditor);
    older->onAction = [older] { ModGlobal::UseOlderLinkEditor = older->Value(); };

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
        // The Enabled column shows, so that the author can tick a chapter, and is wide enough
        // for its heading.
        chapters->setColumnWidths("20%,18%,24%");
        for (int n = 0; n < kChapterRows; ++n)
            chapters->AddRow(fw::Str(n + 1));
        chapters->setColumnType(1, fw::ListBox::CellType::CheckBox);
        LoadTPF();
    } else {
        setHeight(kBookHeight);
    }
    fitInside();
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

// The design's places are those of a taller window. What runs past the lower edge of the height
// set (the hot-link list at 261, the project group and the chapter table at 600) ends at it, so
// that every row can be shown; what lies wholly below it (the option groups at 261) stays there.
void HotList::fitInside() {
    for (fw::Control* control : {static_cast<fw::Control*>(lbHot()),
                                 static_cast<fw::Control*>(controlIf<fw::GroupBox>("GroupBox2")),
                                 static_cast<fw::Control*>(lbChapters())}) {
        if (control && control->Top() < Height() && control->Top() + control->Height() > Height())
            control->setHeight(Height() - control->Top());
    }
}

bool HotList::CancelCloseEvent(bool appQuitting) {
    if (appQuitting)
        return false;
    return !storeBeforeLeavingPage();
}

void HotList::CloseEvent() {
    if (!projectSettled_)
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
fw::CheckBox* HotList::cbOlderLinkEditor() const {
    return controlIf<fw::CheckBox>("cbOlderLinkEditor");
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
    rowClicked_ = true;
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
    const book::OverlayOrigin origin{ModGlobal::fixRes, p->reading().LeftOffset,
                                     p->reading().TopOffset, ModGlobal::HotSpotTopAdjustment,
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
    return book::hotLinkFileName(p->reading().CurPage);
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
    const AuthoringPage* p = page();
    if (!lastPage || !shown)
        return;
    double value = fw::Val(lastPage->Text());
    if (p && p->reading().DeductCoverFromLastPage == -1)
        value -= 1;
    shown->setText(fw::Str(value));
}

void HotList::UpdateIPVBox(int row, int left, int top, int width, int height) {
    AuthoringPage* p = page();
    if (!p)
        return;
    p->window().Refresh(true);
    const media::InPlaceBoxPlan plan =
        media::planInPlaceBox(ModGlobal::LinkText, p->reading().CurPage, {left, top, width, height},
                              ModGlobal::IPSizingMode);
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

// ---- The project options -------------------------------------------------------------------

bool HotList::efFMPages_KeyDown(const std::string& key) {
    if (movesOn(key)) {
        focusAtEnd(efDefaultPage());
        return true;
    }
    return isReservedKey(key);
}

bool HotList::efDefaultPage_KeyDown(const std::string& key) {
    if (movesOn(key)) {
        if (fw::PushButton* reset = pbReset())
            reset->SetFocus();
        return true;
    }
    return isReservedKey(key);
}

bool HotList::efLastPage_KeyDown(const std::string& key) {
    if (movesOn(key)) {
        focusAtEnd(efDefaultPage());
        return true;
    }
    return isReservedKey(key);
}

void HotList::efFMPages_LostFocus() {
    fw::TextField* field = efFMPages();
    // A field left without a count (emptied, or a text that is no number) is not taken as 0: it
    // shows the count in force again, and that is what the file keeps.
    if (field && !isWholeNumber(field->Text()))
        field->setText(fw::Str(FMPages));
    // The file receives the count as typed; the field is bounded afterwards.
    guardedUpdate(&HotList::updateProject);
    if (!field)
        return;
    if (fw::Val(field->Text()) > LastPage)
        field->setText(fw::Str(LastPage));
    FMPages = std::max(book::numberInCell(field->Text()), 0);
    // The last page stays the project's, the bound the next rewrite applies.
    if (fw::TextField* lastPage = efLastPage())
        lastPage->setText(fw::Str(LastPage));
    Set_efLastPageDup();
}

void HotList::efDefaultPage_LostFocus() {
    guardedUpdate(&HotList::updateProject);
}

void HotList::cbAllowBookMarks_Action() {
    guardedUpdate(&HotList::updateProject);
}

void HotList::pbReset_Action() {
    if (fw::ListBox* chapters = lbChapters()) {
        for (int row = 0; row < chapters->ListCount(); ++row)
            chapters->setCell(row, 3, "Chapter " + fw::Str(row + 1));
    }
    guardedUpdate(&HotList::updateProject);
}

void HotList::pbApply_Action() {
    guardedUpdate(&HotList::updateProject);
}

void HotList::pbRevert_Action() {
    guardedUpdate(&HotList::LoadTPF);
}

bool HotList::lbChapters_CellClick(int row, int column) {
    fw::ListBox* chapters = lbChapters();
    if (!chapters || row < 0 || row >= chapters->ListCount())
        return false;
    if (column == 1) {
        if (chapters->CellCheck(row, 1)) {
            for (int below = row; below < chapters->ListCount(); ++below)
                chapters->setCellCheck(below, 1, false);
        } else {
            for (int above = 0; above <= row; ++above)
                chapters->setCellCheck(above, 1, true);
        }
        return true;
    }
    if (column == 2 || column == 3) {
        chapters->setCellType(row, column, fw::ListBox::CellType::Editable);
        chapters->EditCell(row, column);
    }
    return false;
}

bool HotList::lbChapters_CellKeyDown(int row, int column, const std::string& key) {
    if (key == "\x08" || key == "\t")
        return false;
    if (key == "\r") {
        fw::ListBox* chapters = lbChapters();
        if (chapters && row + 1 < chapters->ListCount()) {
            chapters->setCellType(row + 1, column, fw::ListBox::CellType::Editable);
            chapters->EditCell(row + 1, column);
        }
        return false;
    }
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
        return false;
    if (isReservedKey(key))
        return true;
    return column != 3;
}

void HotList::lbChapters_LostFocus() {
    guardedUpdate(&HotList::updateProject);
}

namespace {
// Sets a flag for as long as it lives.
struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};
} // namespace

void HotList::guardedUpdate(void (HotList::*operation)()) {
    // Once authoring is ending, a field or the table losing the focus writes nothing more.
    if (updating_ || projectSettled_)
        return;
    const Running running(updating_);
    AuthoringPage* p = page();
    if (p)
        p->EnableNav(false);
    EnableNavHotList(false);
    (this->*operation)();
    EnableNavHotList(true);
    if (p)
        p->EnableNav(true);
}

void HotList::updateProject() {
    UpdateTPFFile();
}

void HotList::tell(const std::string& message, Report report) {
    if (report == Report::StandardError)
        std::cerr << "MacTesselReader: " << message << std::endl;
    else
        fw::MsgBox(message);
}

bool HotList::chaptersHoldFocus() const {
    const fw::ListBox* chapters = lbChapters();
    return chapters && (chapters->isEditing() || focusedControl() == chapters);
}

void HotList::LoadTPF() {
    fw::ListBox* table = lbDat();
    BailOutFlag = false;
    const ProjectFileText file = readProjectFile(ModGlobal::TPFFilePath, ModGlobal::TPFFIle);
    if (file.outcome == ProjectFileRead::Missing) {
        if (table)
            table->DeleteAllRows();
        BailOutFlag = true;
        fw::MsgBox("Bailed out of LoadDat");
        return;
    }
    if (file.outcome == ProjectFileRead::Unreadable) {
        // Nothing of it is taken: what the window shows stays, and the file is never rewritten.
        if (!toldUnreadable_)
            fw::MsgBox("The project file could not be read: " + projectFilePath());
        toldUnreadable_ = true;
        return;
    }
    const ProjectValues values = readProjectText(file.text.plain);
    if (table) {
        table->DeleteAllRows();
        table->AddRows(values.rows);
    }
    if (values.allowBookMarks) {
        if (*values.allowBookMarks)
            ModGlobal::AllowBookMarks = true;
        if (fw::CheckBox* box = cbAllowBookMarks())
            box->setValue(*values.allowBookMarks);
    }
    if (values.openToPage) {
        ModGlobal::OpenToPage = *values.openToPage;
        if (fw::TextField* field = efDefaultPage())
            field->setText(*values.defaultPage);
    }
    if (values.fmPages) {
        FMPages = *values.fmPages;
        if (fw::TextField* field = efFMPages())
            field->setText(fw::Str(FMPages));
    }
    if (values.lastPage) {
        LastPage = *values.lastPage;
        if (fw::TextField* field = efLastPage())
            field->setText(fw::Str(LastPage));
        Set_efLastPageDup();
    }
    fw::ListBox* chapters = lbChapters();
    for (int n = 0; chapters && n < kProjectChapters && n < chapters->ListCount(); ++n) {
        const auto& chapter = values.chapters[static_cast<std::size_t>(n)];
        if (!chapter)
            continue;
        chapters->setCellCheck(n, 1, true);
        chapters->setCell(n, 2, chapter->firstPage);
        chapters->setCell(n, 3, chapter->title);
    }
}

HotList::ProjectUpdate HotList::UpdateTPFFile(Report report) {
    // A focus change inside a rewrite (an open cell edit ended) starts no second one.
    if (!HotListLoadedFlag || !ModGlobal::UseTPFConfig || rewriting_)
        return ProjectUpdate::Skipped;
    const Running running(rewriting_);
    fw::TextField* fmField = efFMPages();
    fw::TextField* defaultField = efDefaultPage();
    const fw::TextField* lastField = efLastPage();
    fw::ListBox* chapters = lbChapters();
    if (!fmField || !defaultField || !lastField || !chapters)
        return ProjectUpdate::Skipped;
    setMouseCursor(fw::Cursor::Wait);
    struct StandardPointer {
        HotList& window;
        ~StandardPointer() { window.setMouseCursor(fw::Cursor::Arrow); }
    } pointer{*this};

    // What the author is typing into a chapter cell belongs to the table.
    chapters->EndEditing();
    const ProjectFields bounded =
        boundedProjectFields({lastField->Text(), fmField->Text(), defaultField->Text()});
    if (bounded.frontMatter != fmField->Text())
        fmField->setText(bounded.frontMatter);
    if (bounded.defaultPage != defaultField->Text())
        defaultField->setText(bounded.defaultPage);

    const ProjectFileText file = readProjectFile(ModGlobal::TPFFilePath, ModGlobal::TPFFIle);
    if (file.outcome == ProjectFileRead::Missing) {
        if (!toldMissing_)
            tell("The project file is missing: " + projectFilePath(), report);
        toldMissing_ = true;
        return ProjectUpdate::Missing;
    }
    if (file.outcome == ProjectFileRead::Unreadable) {
        if (!toldUnreadable_)
            tell("The project file could not be read: " + projectFilePath(), report);
        toldUnreadable_ = true;
        return ProjectUpdate::Unreadable;
    }

    ProjectEdit edit;
    const fw::CheckBox* bookmarks = cbAllowBookMarks();
    edit.allowBookMarks = bookmarks && bookmarks->Value();
    edit.frontMatter = fmField->Text();
    edit.defaultPage = defaultField->Text();
    for (int row = 0; row < chapters->ListCount(); ++row)
        edit.chapters.push_back(
            {chapters->CellCheck(row, 1), chapters->Cell(row, 2), chapters->Cell(row, 3)});
    edit.lastPage = LastPage;
    edit.fmPages = FMPages;
    const RewrittenProject rewritten = rewriteProjectText(file.text.plain, edit);
    FMPages = rewritten.fmPages;
    if (std::string why; !writeProjectFile(*ModGlobal::TPFFilePath, ModGlobal::TPFFIle,
                                           rewritten.text, file.text.envelope, why)) {
        tell("Could not write file: " + projectFilePath() + fw::EndOfLine() + why, report);
        return ProjectUpdate::WriteFailed;
    }

    // The book window reads the whole project file again. Every reading hides the File menu's
    // items, which only the start-up and the tracking dialog show: they stay as they were.
    std::vector<bool> fileItemsShown;
    for (int i = 1; i <= ModGlobal::mnuFileMax; ++i) {
        const fw::MenuItem* item = MyMenu::mnuFile(i);
        fileItemsShown.push_back(item && item->Visible());
    }
    ModGlobal::TitleFolder = ModGlobal::TPFFIle;
    if (fw::MenuItem* syllabus = MyMenu::mnuWeb(1))
        syllabus->setVisible(false);
    if (AuthoringPage* p = page())
        p->LoadDAT();
    if (ModGlobal::UseTPFConfig && ModGlobal::TitleFolder.size() >= 4)
        ModGlobal::TitleFolder.resize(ModGlobal::TitleFolder.size() - 4);
    for (int i = 1; i <= ModGlobal::mnuFileMax; ++i) {
        if (fw::MenuItem* item = MyMenu::mnuFile(i))
            item->setVisible(fileItemsShown[static_cast<std::size_t>(i - 1)]);
    }
    return ProjectUpdate::Written;
}

bool HotList::storeProjectBeforeLeaving() {
    if (projectSettled_)
        return true;
    // The question takes the focus from the fields: that writes nothing of its own.
    const Running leaving(updating_);
    if (UpdateTPFFile() == ProjectUpdate::WriteFailed &&
        fw::MsgBox(kProjectLeaveQuestion, kOkCancelCaution, ModGlobal::BookTitle) != fw::kAnswerOK)
        return false;
    projectSettled_ = true;
    return true;
}

void HotList::storeProjectForQuit(Report report) {
    const Running leaving(updating_);
    if (!projectSettled_)
        UpdateTPFFile(report);
    projectSettled_ = true;
}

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
