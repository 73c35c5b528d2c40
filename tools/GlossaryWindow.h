#pragma once

// The glossary window "Glossary": every term of the book in a list, one entry on screen with its
// definition and, when the book shows page references, a link to the first page that treats
// it; a web-search link for the term when the book names a search address. Typing in the entry
// field finds the first term equal to or beginning with the text; a click in the list, or
// Return and Enter on the selected row, shows that term. The link's page goes back to the book
// window in ModGlobal.PassPage (0: stay). The book window's keyboard polling is off while it is
// open. Made for the book window that opens it (null: none, an empty glossary).

#include "tools/BookWindowView.h"

#include "framework/ui/Window.h"

#include <string>
#include <vector>

namespace fw {
class Label;
class ListBox;
class TextField;
} // namespace fw

namespace tools {

class Glossary : public fw::Window {
public:
    explicit Glossary(BookWindowView* book);

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    void CloseEvent() override;
    // Return and keypad Enter show the selected row's entry (the entry shown when no row is
    // selected); every key is passed on.
    bool KeyDownEvent(const std::string& key) override;

    // Puts one glossary entry on screen: term, definition and its page link.
    void ShowGlossaryEntry(int row);

    // The row whose page link stPageRef shows.
    int curDefRow = 0;
    // Set while a click in the term list writes the term into efTerm.
    bool lbDefClickFlag = false;

private:
    void efTerm_TextChange();
    bool lsTerms_CellClick(int row);
    bool stPageRef_MouseDown();
    bool stGlossarySearch_MouseDown();
    // stTerm, stDef and StaticText1: a click closes the definition pop-up when one is open.
    bool closeDefinitionPopup();
    // The entry's page link; hidden when the entry has no reference inside the book.
    void showPageLink(int row);
    void showNoEntry();

    fw::TextField& efTerm() const;
    fw::ListBox& lsTerms() const;
    fw::Label& label(const char* name) const;

    BookWindowView* book_;
    std::vector<GlossaryEntry> glossary_;
    book::PageNumbering pages_;
    // The row of the entry on screen, -1 when none is.
    int shownRow_ = -1;
};

} // namespace tools
