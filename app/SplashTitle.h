#pragma once

// How the splash window shows the book's title.

#include <string>

namespace app {

// Text size of the splash window's title for a title of the given length in characters: the
// longer the title, the smaller the type, so that it fits the title label. Titles past 80
// characters keep the smallest size.
int splashTitleTextSize(int titleLength);

// The title the splash window shows: the book title, or the title identifier when the book has
// no title.
std::string splashTitleText(const std::string& titleID, const std::string& bookTitle);

} // namespace app
