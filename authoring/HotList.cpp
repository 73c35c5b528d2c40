/*
 * Builds and opens the window that lists a page's links, with the authoring options below it and,
 * when a project file is in use, the project's options and chapter table. It works for one book
 * window at a time: hotList(page) fetches the window and attaches the page, and the open event
 * then loads the project and asks that page for its records. Controls are looked up by name, and
 * their events are passed on to the window's methods. The options are kept in ModGlobal, so they
 * outlive the window. The free functions near the top decide what may be typed or kept in a cell.
 */
#include "authoring/HotList.h"

#include "app/ModGlobal.h"
#include "authoring/HotListParts.h"
#include "authoring/ProjectFile.h"
#include "book/ReaderText.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/driver/StateRegistry.h"
#include "framework/text/Strings.h"
#include "framework/ui/Implicit.h"

namespace authoring {

namespace {

// The most characters a coordinate cell can reach by typing: "1234" still takes a digit, "12345"
// does not.
constexpr std::size_t kLongestCoordinate = 5;

// The window that hotList(page) is building, so that its Open lists that book window's page.
AuthoringHost* pageBeingAttached = nullptr;

// A value of the open window for the dump; none while it is not open.
template <class Get> void registerListValue(const char* name, Get get) {
    // The window is asked for at each reading and never stored, so the registered getter stays
    // valid after the window has closed and then gives an empty value.
    fw::registerState(name, [get] {
        const HotList* list = hotListIfOpen();
        return list ? fw::Value(get(*list)) : fw::Value();
    });
}

void registerListState() {
    // The constructor calls this for every window built, but the getters are registered only once
    // per run, because they find the current window themselves.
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
    // For example, "Unit 1|A^2" becomes "Unit 1A2"; either character left in a title would be read
    // as a separator.
    return book::withoutCharacters(text, "|^");
}

// A field keeps no reserved character, also when one is pasted.
void keepWithoutReserved(fw::TextField& field) {
    // The field is written only when something was removed. Should setText raise the change event
    // again, the second pass finds nothing to remove and the chain ends.
    const std::string kept = withoutReservedCharacters(field.Text());
    if (kept != field.Text())
        field.setText(kept);
}

// A control of the design: its parent, place, text size 11 (0 keeps the default), caption.
template <class T> T* placed(T* control, fw::Control* parent, fw::Rect place, int textSize = 11) {
    // Without a parent the control stays directly on the window. Places are in window coordinates
    // either way: a field at top 397 in a group that starts at 375 stands 22 below the group's
    // edge.
    if (parent)
        control->setParent(parent);
    control->setBounds(place.left, place.top, place.width, place.height);
    if (textSize > 0)
        control->setTextSize(textSize);
    return control;
}

} // namespace

// Backspace, delete and two other control codes pass whatever the cell holds, so that a full cell
// can still be corrected. Otherwise only a single digit is taken: letters, signs and a decimal
// point are refused.
bool coordinateCellTakes(const std::string& key, const std::string& cellText) {
    if (key == "\x08" || key == "\x1c" || key == "\x1d" || key == "\x7f")
        return true;
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
        return cellText.size() < kLongestCoordinate;
    return false;
}

// Removes the field separator and line breaks, which would split a record: "a|b.web" becomes
// "ab.web". A "^" stays, unlike in the project's fields.
std::string linkCellText(const std::string& edited) {
    return book::withoutCharacters(edited, "|\r\n");
}

// Compares the last four characters without regard to case and returns them in lower case:
// "12.PAG" gives ".pag". "page.html" ends in "html" and gives an empty result, as does a link
// shorter than an extension.
std::string keptExtension(const std::string& link) {
    const std::string ending = fw::Lowercase(fw::Right(link, 4));
    for (const char* kept : {".pag", ".web", ".htm"}) {
        if (ending == kept)
            return ending;
    }
    return "";
}

// Expects the result of keptExtension, in lower case and with its dot. An empty answer means that
// there is nothing to advise.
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
    // The page has to be known before the open event runs, since that event asks it for records.
    // The constructor takes no argument, so hotList passes the page through this pointer.
    if (pageBeingAttached)
        attachPage(*pageBeingAttached);
}

HotList::~HotList() = default;

void HotList::Layout() {
    setTitle("RuzOzeve");
    // The height is provisional: OpenEvent replaces it with the project height or the book height.
    setBounds(0, 0, 363, 640);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(false);
    // With no close or minimize box, the author cannot dismiss the window from its title bar.
    setCloseBox(false);
    setMinimizeBox(false);
    // The authoring switch moves it beside the book window before showing it.
    setPlacement(fw::Placement::Default);
    setBackColor(fw::Color::rgb(255, 255, 255));
    setVisible(false);
}

// The controls at their design places, which hold for both heights of the window.
void HotList::CreateControls() {
    auto* strip = placed(add<fw::Canvas>("Canvas1"), nullptr, {0, 0, 362, 72}, 0);
    auto* remove = placed(add<fw::PushButton>("pbDeleteRow"), strip, {8, 40, 163, 20});
    remove->setText("&Delete Selected HotLink");
    // The row buttons start disabled, because no row is selected yet.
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
    // The key handler sees only typed characters; this one also catches pasted text. It captures
    // just the field, since the filter needs nothing else from the window.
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
    // There are two last-page fields at almost the same place. This one is hidden, and
    // efLastPageDup, made further down, is the one on view. Both are disabled, start at "10" and
    // share one key handler.
    auto* lastPage = placed(add<fw::TextField>("efLastPage"), project, {123, 423, 40, 22});
    lastPage->setMask("####");
    lastPage->setLimitText(3);
    lastPage->setText("10");
    lastPage->setVisible(false);
    lastPage->setEnabled(false);
    lastPage->onKeyDown = [this](const std::string& key) { return efLastPage_KeyDown(key); };
    placed(add<fw::Label>("StaticText2"), project, {8, 424, 103, 20})->setText("Last Page Number:");
    placed(add<fw::Label>("StaticText3"), project, {8, 452, 103, 20})->setText("Default page:");
    // The table ends at 486 + 147 = 633, within the group's lower edge at 635; fitInside shortens
    // both when the window is lower than that.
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
    // Focus can leave from an open cell editor as well as from the table itself, so both events
    // make the same test.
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
    // The button's index is the sizing mode itself, 0 to 3. Free is set here only as a starting
    // value, and OpenEvent then selects the mode in force.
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
        // The index is written out because the order of making is not the order of numbers. It is
        // one less than the border width: Thin is 0 for width 1, Thick is 1 for width 2.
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
    // The check box works directly on the ModGlobal setting: it is read here once and written back
    // at each click, so the choice survives the window.
    older->setValue(ModGlobal::UseOlderLinkEditor);
    older->onAction = [older] { ModGlobal::UseOlderLinkEditor = older->Value(); };

    auto* list = placed(add<fw::ListBox>("lbHot", -1, kShownColumns), nullptr, {0, 84, 362, 197});
    list->setHasHeading(true);
    // Only the coordinates and the link can be edited in place. The columns before them, the row
    // number and the type, keep the list's default cell type.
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
    // A table of 17 columns for code only: it is hidden, and at left 439 it also lies beyond the
    // window's width of 363.
    auto* table = placed(add<fw::ListBox>("lbDat", -1, 17), nullptr, {439, 95, 72, 22}, 12);
    table->setHasHeading(true);
    table->setVisible(false);
}

void HotList::OpenEvent() {
    // The flag stays false while the headings, project values and options are being filled in, so
    // that code can tell this setup from the author's own changes.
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
        // The rows exist before LoadTPF is called. Row n stands for chapter n + 1, which is why
        // sorting is turned off for this table.
        for (int n = 0; n < kChapterRows; ++n)
            chapters->AddRow(fw::Str(n + 1));
        chapters->setColumnType(1, fw::ListBox::CellType::CheckBox);
        LoadTPF();
    } else {
        // Only a project has options to edit.
        setHeight(kBookHeight);
        if (auto* project = controlIf<fw::GroupBox>("GroupBox2"))
            project->setVisible(false);
    }
    // Must follow setHeight, because it measures the controls against the height just chosen.
    fitInside();
    fw::ListBox* list = lbHot();
    static constexpr const char* kHeadings[kShownColumns] = {"#",     "Type",   "Left", "Top",
                                                             "Width", "Height", "Link"};
    for (int column = 0; column < kShownColumns; ++column)
        list->setHeading(column, kHeadings[column]);
    // The six widths add up to 62 percent, which leaves 38 for the seventh column, the link.
    list->setColumnWidths("5%,11%,11%,11%,12%,12%");

    // The authoring options in force; a value that names no button is taken as the default.
    if (ModGlobal::IPSizingMode < 0 || ModGlobal::IPSizingMode > 3)
        ModGlobal::IPSizingMode = 0;
    // The border width is 1 or 2, so 0, the value a fresh number would have, counts as unset and
    // becomes 2, the thick border.
    if (ModGlobal::HotSpotBorderWidth < 1 || ModGlobal::HotSpotBorderWidth > 2)
        ModGlobal::HotSpotBorderWidth = 2;
    // Both buttons are used without a null check. That holds only because the two values were just
    // brought into the range for which buttons were made.
    rbIPSizing(ModGlobal::IPSizingMode)->setValue(true);
    rbBorderWidth(ModGlobal::HotSpotBorderWidth - 1)->setValue(true);

    // Row numbers start at 0, so -1 says that no row is being redrawn.
    ModGlobal::ReDrawingHotSpotRow = -1;
    HotListLoadedFlag = true;
    // The records are asked for after the loaded flag is set, and only when VVHotLinkFlag is off.
    // With no page attached, or its window gone, the list stays empty.
    if (!ModGlobal::VVHotLinkFlag) {
        if (AuthoringHost* p = page())
            p->reloadPageRecords();
    }
    // Puts the window back at the height on the screen where MovedEvent last recorded it.
    setTop(ModGlobal::HotListTop);
}

// The design's places are those of a taller window. What runs past the lower edge of the height
// set (the project group and the chapter table at 600) ends at it, so that every row can be
// shown.
void HotList::fitInside() {
    // The lookups can give null, so each control is tested below; the casts bring the three types
    // to their common base for one loop.
    for (fw::Control* control : {static_cast<fw::Control*>(lbHot()),
                                 static_cast<fw::Control*>(controlIf<fw::GroupBox>("GroupBox2")),
                                 static_cast<fw::Control*>(lbChapters())}) {
        // At a window height of 600, the group from 375 to 635 is cut to 225 and the chapter table
        // from 486 to 633 is cut to 114, while the link list, ending at 281, is untouched. A
        // control that starts at or below the edge is skipped, since its height would come out
        // zero or negative.
        if (control && control->Top() < Height() && control->Top() + control->Height() > Height())
            control->setHeight(Height() - control->Top());
    }
}

// Returning true keeps the window open. A normal close goes ahead only if storeBeforeLeavingPage
// succeeds; when the application quits, the close is never held up and that call is not made.
bool HotList::CancelCloseEvent(bool appQuitting) {
    if (appQuitting)
        return false;
    return !storeBeforeLeavingPage();
}

void HotList::CloseEvent() {
    // The project is written here unless it has been marked as settled, and this happens before
    // the window hides.
    if (!projectSettled_)
        UpdateTPFFile();
    Hide();
}

void HotList::MovedEvent() {
    ModGlobal::HotListTop = Top();
}

// These accessors look the control up at each call and keep no pointer. The name, and the index
// where there is one, must match what CreateControls gave to add.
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

// The raw pointer and the window's handle are always set together: the handle is what later tells
// whether the pointer may still be used.
void HotList::attachPage(AuthoringHost& page) {
    page_ = &page;
    pageWindow_ = fw::Window::handle(&page.window());
}

// Gives null once the book window is gone. Use this and not page_ directly, which would by then
// point to a destroyed object.
AuthoringHost* HotList::page() const {
    return pageWindow_.expired() ? nullptr : page_;
}
// The global is set only around the call that may build the window, and cleared afterwards so that
// no later window picks up an old page. The second attachPage serves a window that was already
// open: it moves to the new page, but its rows are not reloaded here.
HotList& hotList(AuthoringHost& page) {
    pageBeingAttached = &page;
    HotList& list = fw::Implicit<HotList>::get();
    pageBeingAttached = nullptr;
    list.attachPage(page);
    return list;
}

// Never creates the window, so a mere query, such as a state dump, does not bring one into being.
HotList* hotListIfOpen() {
    return fw::Implicit<HotList>::ifOpen();
}

// The general title needs both flags; with either one off, the title is the page's file name.
std::string hotListTitleFor(const std::string& pageFileName) {
    return ModGlobal::UseTPFConfig && ModGlobal::VVHotLinkFlag ? "RuzOzeve" : pageFileName;
}

} // namespace authoring
