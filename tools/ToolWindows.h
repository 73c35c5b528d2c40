#pragma once

// The reference and auxiliary windows the book window opens: glossary, search, options, About
// and the definition pop-up. The modal ones return after their window has closed; what they
// choose comes back in ModGlobal (PassPage from the glossary, goPageNum from the search).

#include <string>

namespace tools {

void showGlossary();
void showSearch();
void showOptions();
void showAbout();

// The definition pop-up with a term and its definition (modeless: returns at once).
void showDefinition(const std::string& term, const std::string& definition);

} // namespace tools
