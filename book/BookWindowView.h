#pragma once

// What the book-file readers reach of the book window `Pages`: its hidden tables, the menu bar,
// the reading-state properties they fill and the few window operations they call. The book
// window builds one view over itself for each call; tests build one over plain members.

#include "book/CellTable.h"
#include "book/ReaderMenus.h"

#include <cstdint>
#include <functional>
#include <string>

namespace book {

struct BookWindowView {
    CellTable& lbTitles;
    CellTable& lbDat;
    CellTable& lbVidInfo;
    MenuAccess& menus;

    std::string& curPagename;
    std::int32_t& LastPage;
    std::int32_t& FMPages;
    std::int32_t& Chap1_Offset;
    std::int32_t& LastContentPage;
    std::int32_t& OrientationPageStart;
    std::int32_t& DeductCoverFromLastPage;
    bool& ShowTestButton;
    std::string& ScorenetDataFolder;
    std::string& ScorenetSubmitFolder;

    // The window's background colour (red, green, blue in one 0xRRGGBB value).
    std::function<void(std::uint32_t rgb)> setBackColor;
    // The window's title.
    std::function<void(const std::string& title)> setTitle;
    // Pages.SetButtonFontSize: the text size of the key-term lists.
    std::function<void()> setButtonFontSize;
    // A message box with an OK button only.
    std::function<void(const std::string& text, const std::string& title)> showMessage;

    // The menu accessors of the book window.
    MenuEntry* mnuFileMenu() { return menus.find("mnuFileMenu"); }
    MenuEntry* mnuFileQuit() { return menus.find("mnuFileQuit"); }
    MenuEntry* mnuContentsMenu() { return menus.find("mnuContentsMenu"); }
    MenuEntry* mnuChapFM() { return menus.find("mnuChapFM"); }
    MenuEntry* mnuWebLinksMenu() { return menus.find("mnuWebLinksMenu"); }
    MenuEntry* mnuHelpMenu() { return menus.find("mnuHelpMenu"); }
    MenuEntry* mnuFile(int index) { return menus.find("mnuFile", index); }
    MenuEntry* mnuChap(int index) { return menus.find("mnuChap", index); }
    MenuEntry* mnuWeb(int index) { return menus.find("mnuWeb", index); }
    MenuEntry* mnuHelp(int index) { return menus.find("mnuHelp", index); }
};

} // namespace book
