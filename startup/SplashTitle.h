#pragma once

// How the splash window shows the book's title.

#include "book/EncipheredDescription.h"

#include <string>
#include <vector>

namespace app {

// Text size of the splash window's title for a title of the given length in characters: the
// longer the title, the smaller the type, so that it fits the title label. Titles past 80
// characters keep the smallest size.
int splashTitleTextSize(int titleLength);

// The title the splash window shows: the book title, or the title identifier when the book has
// no title.
std::string splashTitleText(const std::string& titleID, const std::string& bookTitle);

// The splash window's pass over the rows of the book description: "TITLE" and "TITLEID" set
// ModGlobal.BookTitle and TitleID (the last row wins); "TITLEINFO", "COPYRIGHTS" and "CREDITS"
// add the non-empty cells 1 to 7 of each row, one line each, to TitleInfo, Copyrights and
// Credits. Keys are compared whole, ignoring case; other rows are ignored.
void applySplashTitleRows(const std::vector<book::DescriptionRow>& rows);

// Reads the title list "titles.dat" and the book description of the application folder
// ModGlobal.fMaster (plain ".dat" first, else the enciphered ".inx" or the project file) and
// takes the book folder name, the project flag and the title fields from them. A file that is
// missing or cannot be read or deciphered adds nothing; the book window's own reading reports it.
void loadSplashTitleFields();

} // namespace app
