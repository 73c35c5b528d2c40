#pragma once

// The program's menu bar: File, Contents, Web Links and Help, built into the application's menu
// bar on first reference. Most items are placeholders that the book description fills in, hides
// or shows; the book window binds the handlers by item name.

#include <memory>

namespace fw {
class MenuItem;
}

class MyMenu {
public:
    // The menu bar, built on first reference (the four menus, in order).
    static fw::MenuItem& instance();

    // The File, Web Links and Help items of that index (1 to 6); null for any other index.
    static fw::MenuItem* mnuFile(int index);
    static fw::MenuItem* mnuWeb(int index);
    static fw::MenuItem* mnuHelp(int index);

    // A new chapter item of the "mnuChap" array for the caller to append under its chapter's
    // item: caption "Chap22", auto-enabled, no shortcut, and an index that no other chapter item
    // bears, so that choosing it (or looking it up by name and index) leads back to this item.
    static std::unique_ptr<fw::MenuItem> newChapterItem();

private:
    static void build(fw::MenuItem& bar);
};
