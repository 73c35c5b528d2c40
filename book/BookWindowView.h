#pragma once

// What the book-file readers reach of the book window `Pages`: its hidden tables, the menus of
// the application's menu bar (which the window shows), the reading-state properties they fill
// and the few window operations they call. The book window builds one view over itself for each
// call; tests build one over plain members.

#include "book/TableCells.h"
#include "framework/Menu.h"

#include <cstdint>
#include <functional>
#include <string>

namespace book {

struct BookWindowView {
    TableCells& lbTitles;
    TableCells& lbDat;
    TableCells& lbVidInfo;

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
    fw::MenuItem* mnuFileMenu() const { return fw::menuBar().find("mnuFileMenu"); }
    fw::MenuItem* mnuFileQuit() const { return fw::menuBar().find("mnuFileQuit"); }
    fw::MenuItem* mnuContentsMenu() const { return fw::menuBar().find("mnuContentsMenu"); }
    fw::MenuItem* mnuChapFM() const { return fw::menuBar().find("mnuChapFM"); }
    fw::MenuItem* mnuWebLinksMenu() const { return fw::menuBar().find("mnuWebLinksMenu"); }
    fw::MenuItem* mnuHelpMenu() const { return fw::menuBar().find("mnuHelpMenu"); }
    fw::MenuItem* mnuFile(int index) const { return fw::menuBar().find("mnuFile", index); }
    fw::MenuItem* mnuChap(int index) const { return fw::menuBar().find("mnuChap", index); }
    fw::MenuItem* mnuWeb(int index) const { return fw::menuBar().find("mnuWeb", index); }
    fw::MenuItem* mnuHelp(int index) const { return fw::menuBar().find("mnuHelp", index); }
};

} // namespace book
