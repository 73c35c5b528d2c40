#pragma once

// The reference and auxiliary windows the book window opens: glossary, search, options, About
// and the definition pop-up. Each is made for the book window `book` that opens it (null: none;
// a window already open keeps its own). The modal ones return after their window has closed;
// what they choose comes back in ModGlobal (PassPage from the glossary, goPageNum from the
// search).

#include <string>

namespace tools {

class BookWindowView;

void showGlossary(BookWindowView* book);
void showSearch(const BookWindowView* book);
void showOptions(const BookWindowView* book);
void showAbout(const BookWindowView* book);

// The definition pop-up with a term and its definition (modeless: returns at once).
void showDefinition(const BookWindowView* book, const std::string& term,
                    const std::string& definition);

} // namespace tools
