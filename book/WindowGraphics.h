#pragma once

// The book window's pictures and first size (Pages.LoadGraphics): the cover ("cover.png"), the
// button bar ("buttonbar.png") and the tool-bar buttons ("<button name>.png"), laid out in a
// left group from the page's left edge and a right group from the cover's right edge.

#include "book/PageWindow.h"

namespace book {

// Loads every picture and lays the window out. A required picture that is missing or no PNG
// ("cover.png", "buttonbar.png", "btnNext.png", "btnPrev.png", "btnGoToPage.png",
// "btnGoToPageText.png", "btnGoBack.png") is fatal: a message names the file and its folder and
// the program quits with status 1; the result is then false.
bool loadGraphics(PageWindow& w);

} // namespace book
