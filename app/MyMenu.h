#pragma once

// The program's menu bar: File, Contents, Web Links and Help, built into the application's menu
// bar on first reference. Most items are placeholders that the book description fills in, hides
// or shows; the book window binds the handlers by item name.

#include <memory>
#include <span>

namespace fw {
class MenuItem;
}

class MyMenu {
public:
    // The menu bar, built on first reference (the four menus, in order).
    static fw::MenuItem& instance();

    // The program's one set of menu accessors. The four menus and the single items, null when
    // the bar does not hold them.
    static fw::MenuItem* mnuFileMenu();
    static fw::MenuItem* mnuFileQuit();
    static fw::MenuItem* mnuContentsMenu();
    static fw::MenuItem* mnuChapFM();
    static fw::MenuItem* mnuWebLinksMenu();
    static fw::MenuItem* mnuHelpMenu();
    // The item of that index of the File, Contents (chapter), Web Links and Help arrays; null
    // for an index no item bears.
    static fw::MenuItem* mnuFile(int index);
    static fw::MenuItem* mnuChap(int index);
    static fw::MenuItem* mnuWeb(int index);
    static fw::MenuItem* mnuHelp(int index);
    // Items first, first + 1, ... of the array of that name ("mnuChap", ...), as the accessors
    // above find them, looked up together (a reader that sets many of them looks once).
    static void arrayItems(const char* name, int first, std::span<fw::MenuItem*> items);

    // A new chapter item of the "mnuChap" array for the caller to append under its chapter's
    // item: caption "Chap22", auto-enabled, no shortcut, and an index that no other chapter item
    // bears, so that choosing it (or looking it up by name and index) leads back to this item.
    static std::unique_ptr<fw::MenuItem> newChapterItem();
    // The highest index a chapter item of the bar bears (22 on the bar as built).
    static int highestChapterIndex();

    // Builds the four menus into an empty bar, as instance() does on first reference (a second
    // bar built so is the bar as start-up leaves it, to compare with).
    static void build(fw::MenuItem& bar);
};
