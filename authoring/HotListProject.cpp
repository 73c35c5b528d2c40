/*
 * Carries the project options and the chapter table between the list window's controls and the
 * project file. LoadTPF fills the controls from the file, while UpdateTPFFile collects what they
 * show, rewrites the file's text where it differs and has the book window read the file again. The
 * field, button and table handlers reach both through guardedUpdate, so that a focus change caused
 * by one update cannot start another. The two methods for leaving and quitting call UpdateTPFFile
 * directly, and then set projectSettled_, after which the handlers write nothing more.
 */
#include "authoring/HotList.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "authoring/HotListParts.h"
#include "authoring/ProjectFile.h"
#include "book/ReaderText.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Menu.h"

#include <algorithm>
#include <iostream>

namespace authoring {

namespace {

constexpr const char* kProjectLeaveQuestion =
    "The project options could not be saved. Leave without them?";

bool isReservedKey(const std::string& key) {
    return key == "|" || key == "^";
}

// Digits only, at least one.
bool isWholeNumber(const std::string& text) {
    // The test for an empty text is needed because all_of is true for an empty range. A sign or a
    // blank also fails: "-3" and " 3" are no whole numbers here.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool movesOn(const std::string& key) {
    return key == "\t" || key == "\r";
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
    // Without a file object there is no path to show, so the message falls back to the project's
    // name.
    return ModGlobal::TPFFilePath ? ModGlobal::TPFFilePath->absolutePath() : ModGlobal::TPFFIle;
}

// Sets a flag for as long as it lives.
struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    // The destructor clears the flag on every way out, early returns included. It sets false and
    // not the former value, so a second Running on the same flag would clear it while the first
    // still lives.
    ~Running() { flag = false; }
    // A copy's destructor would clear the flag while the original is still running.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

} // namespace

// ---- The project options -------------------------------------------------------------------

bool HotList::efFMPages_KeyDown(const std::string& key) {
    if (movesOn(key)) {
        // The key itself stores nothing. Moving the focus makes this field lose it, and
        // efFMPages_LostFocus does the writing.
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
    // With LastPage at 200, a field holding 250 is set to 200. This has to come before FMPages is
    // read from the field's text.
    if (fw::Val(field->Text()) > LastPage)
        field->setText(fw::Str(LastPage));
    FMPages = std::max(book::numberInCell(field->Text()), 0);
    // The last page stays the project's, the bound the next rewrite applies.
    if (fw::TextField* lastPage = efLastPage())
        lastPage->setText(fw::Str(LastPage));
    // The visible last page is worked out from efLastPage's text, so that field must be set first.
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
        // Every row is renamed, ticked or not, the first as "Chapter 1". The file is written once,
        // after the loop.
        for (int row = 0; row < chapters->ListCount(); ++row)
            chapters->setCell(row, 3, "Chapter " + fw::Str(row + 1));
    }
    guardedUpdate(&HotList::updateProject);
}

void HotList::pbApply_Action() {
    guardedUpdate(&HotList::updateProject);
}

void HotList::pbRevert_Action() {
    // Loading runs under the same guard as writing, so a field losing the focus meanwhile cannot
    // write half-loaded options back.
    guardedUpdate(&HotList::LoadTPF);
}

bool HotList::lbChapters_CellClick(int row, int column) {
    fw::ListBox* chapters = lbChapters();
    if (!chapters || row < 0 || row >= chapters->ListCount())
        return false;
    if (column == 1) {
        // With rows 0 to 4 ticked, a click on row 2 leaves 0 and 1 ticked; a click on row 6 then
        // ticks 0 to 6. Nothing is written here: that waits for the table to lose the focus or for
        // another handler's update.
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
        // On the last row there is no next cell to open, and Return simply passes. The next cell
        // is made editable here because it may never have been clicked, which is the other place
        // that does so.
        if (chapters && row + 1 < chapters->ListCount()) {
            chapters->setCellType(row + 1, column, fw::ListBox::CellType::Editable);
            chapters->EditCell(row + 1, column);
        }
        return false;
    }
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
        return false;
    // This test must stand before the last line, which lets any remaining key into the title
    // column.
    if (isReservedKey(key))
        return true;
    return column != 3;
}

void HotList::lbChapters_LostFocus() {
    guardedUpdate(&HotList::updateProject);
}

void HotList::guardedUpdate(void (HotList::*operation)()) {
    // Once authoring is ending, a field or the table losing the focus writes nothing more.
    if (updating_ || projectSettled_)
        return;
    // Set before anything is disabled or run, since those steps can move the focus and so call a
    // handler that comes back here; the test above then turns it away.
    const Running running(updating_);
    AuthoringHost* p = page();
    if (p)
        p->enableNavigation(false);
    EnableNavHotList(false);
    (this->*operation)();
    // The buttons and the navigation come back whatever the operation achieved, as its outcome is
    // not passed up to here.
    EnableNavHotList(true);
    if (p)
        p->enableNavigation(true);
}

void HotList::updateProject() {
    // Gives UpdateTPFFile the plain signature guardedUpdate takes. The result can be dropped
    // because UpdateTPFFile tells its failures itself.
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
    // Both are tested so that a cell being edited counts even when the focused control is not the
    // table itself.
    return chapters && (chapters->isEditing() || focusedControl() == chapters);
}

void HotList::LoadTPF() {
    fw::ListBox* table = lbDat();
    BailOutFlag = false;
    const ProjectFileText file = readProjectFile(ModGlobal::TPFFilePath, ModGlobal::TPFFIle);
    if (file.outcome == ProjectFileRead::Missing) {
        // Only the raw lines are emptied; the options and the chapter table keep what they show.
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
        // UpdateTPFFile shares this flag, so whichever of the two meets the unreadable file first
        // is the one that tells it.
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
        // defaultPage is used without a test of its own: readProjectText has to supply it whenever
        // it supplies openToPage.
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
    // Bounded both by the chapters a project can hold and by the rows the table really has.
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
    // updating_ could not serve here, because it is already set when guardedUpdate or one of the
    // leaving methods makes this call.
    const Running running(rewriting_);
    fw::TextField* fmField = efFMPages();
    fw::TextField* defaultField = efDefaultPage();
    const fw::TextField* lastField = efLastPage();
    fw::ListBox* chapters = lbChapters();
    if (!fmField || !defaultField || !lastField || !chapters)
        return ProjectUpdate::Skipped;
    setMouseCursor(fw::Cursor::Wait);
    // Restores the arrow on each of the returns below.
    struct StandardPointer {
        HotList& window;
        ~StandardPointer() { window.setMouseCursor(fw::Cursor::Arrow); }
    } pointer{*this};

    // What the author is typing into a chapter cell belongs to the table.
    chapters->EndEditing();
    // Done after the cell edit has ended and before the edit is gathered, so the file receives the
    // bounded texts. A field is set only when its text really changes.
    const ProjectFields bounded =
        boundedProjectFields({lastField->Text(), fmField->Text(), defaultField->Text()});
    if (bounded.frontMatter != fmField->Text())
        fmField->setText(bounded.frontMatter);
    if (bounded.defaultPage != defaultField->Text())
        defaultField->setText(bounded.defaultPage);

    // The rewrite starts from the file as it is now, not from the lines in lbDat, so that lines
    // the edit does not touch are kept as they stand on disk.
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
    // The last page comes from the member LoadTPF filled, not from the field's text.
    edit.lastPage = LastPage;
    edit.fmPages = FMPages;
    const RewrittenProject rewritten = rewriteProjectText(file.text.plain, edit);
    FMPages = rewritten.fmPages;
    // A file that already says all this is left as it is: enciphered again, its bytes would
    // change at every save.
    std::string why;
    // The comparison comes first, so an unchanged text never reaches the writer. The steps below
    // still run then, and the result is Written all the same.
    if (rewritten.text != file.text.plain &&
        !writeProjectFile(*ModGlobal::TPFFilePath, ModGlobal::TPFFIle, rewritten.text,
                          file.text.envelope, why)) {
        tell("Could not write file: " + projectFilePath() + fw::EndOfLine() + why, report);
        return ProjectUpdate::WriteFailed;
    }

    // The book window reads the whole project file again. Every reading hides the File menu's
    // items, which only the start-up and the tracking dialog show: they stay as they were.
    std::vector<bool> fileItemsShown;
    for (int i = 1; i <= ModGlobal::mnuFileMax; ++i) {
        const fw::MenuItem* item = MyMenu::mnuFile(i);
        // An item that does not exist still gets an entry, so that item i always lies at index i -
        // 1 when the visibility is put back.
        fileItemsShown.push_back(item && item->Visible());
    }
    ModGlobal::TitleFolder = ModGlobal::TPFFIle;
    if (fw::MenuItem* syllabus = MyMenu::mnuWeb(1))
        syllabus->setVisible(false);
    if (AuthoringHost* p = page())
        p->readBookDescriptionAgain();
    // Takes the last four characters off: "Atlas.tpf" becomes "Atlas". Without the size test a
    // shorter name would make the unsigned subtraction wrap to a huge length.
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
    // Only a failed write raises the question; a missing or unreadable file, or a skipped update,
    // lets the author leave. On Cancel projectSettled_ stays false, so later edits are written as
    // before.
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
    // Set even when the write failed, since nobody can be asked and no later handler should try
    // again.
    projectSettled_ = true;
}

} // namespace authoring
