#pragma once

// Showing a page (Pages.LoadPage): the page picture from its page file ("page<N>.<extension>"),
// the bulk page-image file or a web-hosted book's cached copy, set as the page canvas's
// backdrop, placed and cropped, with the page's overlays and navigation buttons.

#include "book/PageWindow.h"

#include <string>

namespace book {

// The page file name of a page: "page12.pag" with the default extension.
std::string pageFileName(int page);

enum class PageLoadResult { Shown, Missing };

// Loads page w.CurPage. A missing page shows "Could not locate file <name> in folder <book>."
// and stops cleanly: the previous picture stays, the cursor, the flags and keyboard polling are
// restored. Keyboard polling is switched on after every load once start-up is complete.
PageLoadResult loadPage(PageWindow& w);

} // namespace book
