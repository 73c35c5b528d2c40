/*
 * Holds one program-wide pointer to the book window, not owned, null until set.
 */
#include "tools/BookWindowView.h"

namespace tools {

namespace {

BookWindowView* registered = nullptr;

} // namespace

void setBookWindowView(BookWindowView* view) {
    registered = view;
}

BookWindowView* bookWindowView() {
    return registered;
}

} // namespace tools
