#pragma once

// The hot-link list window "RuzOzeve" of authoring mode. It stands beside the book window while
// authoring mode is on and lists the page's hot-link records in lbHot, one row each: "#" (the
// row's number from 1), "Type", "Left", "Top", "Width", "Height" (page-image pixels) and
// "Link", plus two cells that are kept with the row but neither shown nor saved (the record's
// seventh field, and one spare). The page loader fills it, the authoring drawing adds and
// re-draws rows, the outlines and the answer fields of the page follow it.
//
// The author selects a row by clicking it (its outline is highlighted), deletes it (the page is
// stored and loaded again at once), moves it up or down (the order of the records), and edits
// its rectangle and link in place; moves and edits reach the page's store with its next save,
// which every page turn, switching authoring off and closing the window make. Below the list
// are the authoring options (in-place box sizing, outline width, the older link editor) and, for
// a book opened from a project file, the project options and the chapter table (600 pixels high).
// Any other book has no project to edit: its window ends above the project options (375 pixels
// high), which it does not show.
//
// The project options (front-matter page count, default page, bookmarks) and the chapter table
// are read from the project file when the window opens, and every change is written back at
// once: when a field or the table is left, the check box or a button acts. Each rewrite is
// guarded (the book window's navigation and this window's buttons are disabled while it runs)
// and ends with the book window reading the whole project file again, so that its settings and
// menus follow the edit.
//
// The window has no close box: authoring mode opens and closes it.

#include "authoring/AuthoringHost.h"

#include "framework/ui/Window.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fw {
class BevelButton;
class CheckBox;
class ListBox;
class PushButton;
class RadioButton;
class TextField;
} // namespace fw

namespace authoring {

class HotList : public fw::Window {
public:
    HotList();
    ~HotList() override;

    // Columns of lbHot: the seven shown, then the two kept cells.
    static constexpr int kShownColumns = 7;
    static constexpr int kColumns = 9;
    static constexpr int kLinkColumn = 6;
    // Heights for a book opened from a project file and for any other book (which ends where the
    // project options would begin, below the authoring options).
    static constexpr int kProjectHeight = 600;
    static constexpr int kBookHeight = 375;
    static constexpr int kChapterRows = 22;

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    // Closing by code stores the page's list first; when it cannot be stored and the author
    // stays, the window stays open.
    bool CancelCloseEvent(bool appQuitting) override;
    void CloseEvent() override;
    void MovedEvent() override;

    fw::ListBox* lbHot() const;
    fw::ListBox* lbChapters() const;
    fw::ListBox* lbDat() const;
    fw::BevelButton* bbRedraw() const;
    fw::PushButton* pbDeleteRow() const;
    fw::PushButton* pbMoveUp() const;
    fw::PushButton* pbMoveDown() const;
    fw::PushButton* pbReset() const;
    fw::PushButton* pbApply() const;
    fw::PushButton* pbRevert() const;
    fw::TextField* efFMPages() const;
    fw::TextField* efDefaultPage() const;
    fw::TextField* efLastPage() const;
    fw::TextField* efLastPageDup() const;
    fw::CheckBox* cbAllowBookMarks() const;
    // "Older link editor": the drawing opens GetLink in place of GetLinkTPF.
    fw::CheckBox* cbOlderLinkEditor() const;
    // Sizing 0 to 3 (free, snap, 320 x 240, 640 x 480); border 0 thin, 1 thick.
    fw::RadioButton* rbIPSizing(int index) const;
    fw::RadioButton* rbBorderWidth(int index) const;

    // The number of the selected row (row index + 1); 0 for none.
    int curHotRow = 0;
    // The project file was not found when the project options were read.
    bool BailOutFlag = false;
    // The project's front-matter page count and last page.
    int FMPages = 0;
    int LastPage = 0;
    // The ending (".pag", ".web", ".htm") of the Link cell whose editing began, offered back when
    // the author changes it; empty for none.
    std::string curCellExtension;
    // The window has finished opening (the project file is rewritten only then).
    bool HotListLoadedFlag = false;

    // The book window whose page the list holds; every reach through hotList(page) sets it.
    void attachPage(AuthoringHost& page);
    // Null once that window is gone.
    AuthoringHost* page() const;

    // ---- The list's handlers ---------------------------------------------------------------
    bool lbHot_CellClick(int row, int column);
    void lbHot_CellAction(int row, int column);
    bool lbHot_CellKeyDown(int row, int column, const std::string& key);
    void lbHot_CellLostFocus(int row, int column);
    void pbDeleteRow_Action();
    void pbMoveUp_Action();
    void pbMoveDown_Action();
    // Requests the re-draw of the selected row (the Redraw button).
    void bbRedraw_Action();
    // Requests that the next rectangle drawn on the page replace row `row`'s rectangle.
    void requestRedraw(int row);
    // The authoring options.
    bool rbIPSizing_MouseDown(fw::RadioButton& me);
    void rbBorderWidth_Action(fw::RadioButton& me);

    // ---- The project options' handlers -----------------------------------------------------
    // Keys of the option fields: Tab or Return moves on (from the front matter and the last page
    // fields to the default page, from the default page to pbReset); "|" and "^" are dropped;
    // true when the key was taken.
    bool efFMPages_KeyDown(const std::string& key);
    bool efDefaultPage_KeyDown(const std::string& key);
    bool efLastPage_KeyDown(const std::string& key);
    // The front matter as typed is written (a field left without a number shows FMPages again
    // first), then the field is bounded by the last page and FMPages follows it; the last page
    // shown stays the project's.
    void efFMPages_LostFocus();
    void efDefaultPage_LostFocus();
    void cbAllowBookMarks_Action();
    // Every chapter title becomes "Chapter " and the row's number, then is written.
    void pbReset_Action();
    void pbApply_Action();
    // Reads the project file again into the options and the table.
    void pbRevert_Action();
    // The Enabled column keeps an unbroken run of ticked rows from the first: a ticked box
    // unticks its row and every row below, an unticked one ticks every row down to it (true:
    // the list does not toggle it). A first page or title cell opens for editing.
    bool lbChapters_CellClick(int row, int column);
    // While a cell is edited: backspace, Tab, digits pass; Return passes and opens the same
    // column of the next row; "|" and "^" are refused; other keys pass in the title column only.
    // True when the key is refused.
    bool lbChapters_CellKeyDown(int row, int column, const std::string& key);
    // The author left the table: the chapters are written.
    void lbChapters_LostFocus();

    // ---- Methods ---------------------------------------------------------------------------
    // Lays one answer field over the page for each "TXT", "TXTB" and "TXTC" row (the n-th row of
    // a question in field n, n below 20), showing the row's link; hides the others.
    void ShowAnswersInTextBoxes();

    // How a store that fails is told: a message box, or a line on standard error when nobody
    // can answer (the program is ending on a signal).
    enum class Report { MessageBox, StandardError };
    // Stores the list as the current page's records (an open cell edit is taken first); the
    // records the page does not use (past its 30th) stay after them. False when nothing could be
    // stored: "Could not write file: " and the path, and the old store is left as it was.
    bool SaveHotListData(Report report = Report::MessageBox);
    // Before the page is left (a turn, switching authoring off, closing the window): stores the
    // list; when that fails, asks whether to leave the page without its hot links. False: the
    // author stays. Once the author has chosen to leave, the page is not stored or asked about
    // again until the next page is listed.
    bool storeBeforeLeavingPage();

    // The page loaders list a page: the rows are emptied, no row is selected, the title names
    // the page's file (Pages.curPagename); `storedLines` are all the lines its store holds. A page
    // storing more than 30 records says so once.
    void listPage(const std::string& pageFileName, const std::vector<std::string>& storedLines);

    // Enables or disables the command buttons around a rewrite of the project file; the row
    // buttons (move up, move down, redraw) come back only once a row has been clicked.
    void EnableNavHotList(bool enable);
    // The visible last page: efLastPage's number, one less when the book's first page is a cover.
    void Set_efLastPageDup();

    // Reads the project file (ModGlobal.TPFFilePath, under the password of ModGlobal.TPFFIle)
    // into lbDat, the project options, FMPages, LastPage and the chapter table; an option or a
    // chapter the file has no line for keeps what it shows. A missing file sets BailOutFlag and
    // says "Bailed out of LoadDat"; a file that does not read or decipher changes nothing and is
    // told once per window.
    void LoadTPF();
    enum class ProjectUpdate {
        Skipped,     // the window is still opening, or the book is no project
        Written,     // the file holds the options and chapters; the book window read it again
        Missing,     // no project file (told once per window)
        Unreadable,  // it does not read or decipher: never rewritten (told once per window)
        WriteFailed, // "Could not write file: ": the file and the window are left as they were
    };
    // Writes the project options and the chapter table into the project file (the fields first
    // bounded by the last page), every other line kept, then lets the book window read the whole
    // file again (File menu items 1 to 6 keep their visibility). A file that already holds them
    // is not written: it keeps its bytes.
    ProjectUpdate UpdateTPFFile(Report report = Report::MessageBox);
    // Before authoring mode ends: writes the project file; when that fails, asks whether to
    // leave without the options. False: the author stays. The window's closing then writes
    // nothing more.
    bool storeProjectBeforeLeaving();
    // The program ends with nobody to answer: writes the project file without asking.
    void storeProjectForQuit(Report report);
    // Rewrites the in-place box file of ModGlobal.LinkText with the row's rectangle (a video box
    // sized by the sizing mode first, its row showing the size written), replacing an old file
    // without asking; an empty link writes nothing.
    void UpdateIPVBox(int row, int left, int top, int width, int height);

private:
    void fitInside();
    void setRowTitle();
    void renumberRows();
    void exchangeRows(int first, int second);
    void moveSelectedRow(int step);
    // The page's record name in its store: the volume entry, or the page's file.
    std::string pageRecordName() const;
    void afterRowChange();
    // Disables the navigation around `operation`, then enables it again; a call from inside
    // one (a focus change it makes) does nothing.
    void guardedUpdate(void (HotList::*operation)());
    void updateProject();
    // Tells a problem in a message box, or on standard error.
    static void tell(const std::string& message, Report report);
    // The chapter table has the keyboard focus (or a cell of it is being edited).
    bool chaptersHoldFocus() const;

    AuthoringHost* page_ = nullptr;
    std::weak_ptr<fw::Window> pageWindow_;
    // The records of the listed page that the list does not hold (past its 30th).
    std::string keptFor_;
    std::vector<std::string> keptLines_;
    // Pages whose surplus records were told about while this window was open.
    std::set<std::string> toldSurplus_;
    // The author chose to leave the listed page without storing it.
    bool leftUnstored_ = false;
    // A row has been clicked: the row buttons are enabled from then on.
    bool rowClicked_ = false;
    // A guarded update runs; the project file is being rewritten.
    bool updating_ = false;
    bool rewriting_ = false;
    // The project file's problems told while this window was open.
    bool toldUnreadable_ = false;
    bool toldMissing_ = false;
    // The project was written (or given up) before authoring ended: closing writes nothing.
    bool projectSettled_ = false;
};

// The hot-link list window, built (hidden) on the first reach; it lists the page's records of
// that book window.
HotList& hotList(AuthoringHost& page);
// The window while it is open; never builds one.
HotList* hotListIfOpen();

// The list window's title after a page's records are loaded: "RuzOzeve" for a project book whose
// hot links lie in the hot-link volume, else the page's hot-link file name.
std::string hotListTitleFor(const std::string& pageFileName);

// The keys a coordinate cell (Left, Top, Width, Height) takes while it is edited: backspace, the
// left and right arrows and forward delete always; digits while the cell holds fewer than five
// characters; nothing else.
bool coordinateCellTakes(const std::string& key, const std::string& cellText);

// What the Link cell keeps of an edit: the text without "|", CR and LF, which no record holds.
std::string linkCellText(const std::string& edited);

// The ending a Link cell keeps (".pag", ".web", ".htm"), by its last four characters with case
// ignored; empty for any other.
std::string keptExtension(const std::string& link);
// The advice shown when the author changes a kept ending.
std::string keptExtensionAdvice(const std::string& extension);

} // namespace authoring
