/*
 * Lists the index lines that hold the book window's search text and hands the chosen page back in
 * ModGlobal::goPageNum. OpenEvent runs the search and fills the list, which ActivateEvent relies
 * on to tell whether there is anything to show. The page is stored as soon as a row is clicked, so
 * Continue has nothing left to do but close. Cancel, Continue, a double click and the empty list
 * all close through closeWindow.
 */
#include "tools/SearchWindow.h"

#include "app/ModGlobal.h"
#include "book/ReaderText.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextArea.h"
#include "framework/core/EventLoop.h"
#include "tools/BookWindowView.h"
#include "tools/Dialogs.h"
#include "tools/SearchIndex.h"

namespace tools {

Search::Search(const BookWindowView* book)
    : fw::Window("Search", fw::Frame::MovableModal), book_(book) {}

void Search::Layout() {
    layOutDialog(
        *this,
        {.title = "Search", .width = 800, .height = 400, .closeBox = true, .minimizeBox = true});
}

void Search::CreateControls() {
    auto* cancel = &addPushButton(*this, "pbCancel", {680, 358, 100, 22}, "Ca&ncel");
    auto* proceed = &addPushButton(*this, "pbContinue", {561, 358, 100, 22}, "&Continue");
    proceed->setEnabled(false);
    auto* pages = add<fw::ListBox>("lbPages", -1, 2);
    pages->setBounds(5, 1, 790, 346);
    // Kept hidden, as the layout has it; the index text is not copied into it.
    auto* text = add<fw::TextArea>("taSearch");
    text->setBounds(673, 14, 99, 18);
    text->setVisible(false);
    tabInCreationOrder(*this);

    // An earlier click may already have stored a page, so Cancel has to overwrite it with 0.
    cancel->onAction = [this] {
        ModGlobal::goPageNum = 0;
        closeWindow();
    };
    proceed->onAction = [this] { closeWindow(); };
    pages->onCellClick = [this, proceed](int row, int, int, int) {
        if (chooseRow(row))
            proceed->setEnabled(true);
        return false;
    };
    pages->onDoubleClick = [this, pages](int x, int y) {
        // A double click on the heading or below the last row chooses nothing.
        if (chooseRow(pages->RowFromXY(x, y)))
            closeWindow();
    };
    // Return and keypad Enter (character 3) press Continue.
    pages->onKeyDown = [proceed](const std::string& key) {
        if (key == "\r" || key == "\x03")
            proceed->Push(); // nothing while no row has been clicked
        return false;
    };
    // A click on a heading keeps the text's order.
    pages->onSortColumn = [](int) { return true; };
}

void Search::OpenEvent() {
    placeOverBookWindow(*this, book_);
    orderDialogButtons(control<fw::PushButton>("pbContinue"), control<fw::PushButton>("pbCancel"));
    // Without a book window the search text is empty, which finds no rows, so the window counts as
    // empty.
    const std::string searchText = book_ ? book_->searchFieldText() : std::string();
    auto& pages = control<fw::ListBox>("lbPages");
    pages.setColumnWidths("5%");
    pages.setHasHeading(true);
    pages.setHeading(0, "Page");
    pages.setHeading(1, "Text");
    const std::vector<SearchRow> found = searchIndexRows(ModGlobal::TXPSearchText, searchText);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(found.size());
    for (const SearchRow& row : found)
        rows.push_back({std::to_string(row.page), row.line});
    pages.AddRows(rows);
}

void Search::ActivateEvent() {
    if (empty())
        closeWindow();
}

bool Search::empty() const {
    return control<fw::ListBox>("lbPages").ListCount() == 0;
}

bool Search::chooseRow(int row) {
    const auto& pages = control<fw::ListBox>("lbPages");
    if (row < 0 || row >= pages.ListCount())
        return false;
    // Column 0 holds the page as OpenEvent wrote it, so "12" gives page 12. A line before the
    // first marker gives 0, the same value Cancel stores.
    ModGlobal::goPageNum = book::numberInCell(pages.Cell(row, 0));
    return true;
}

void Search::closeWindow() {
    // Several handlers can ask for closing. A call that comes while the window is closing or
    // closed returns here, so Close and CleanPause are not repeated.
    if (isClosing() || isClosed())
        return;
    Close();
    ModGlobal::CleanPause();
}

} // namespace tools
