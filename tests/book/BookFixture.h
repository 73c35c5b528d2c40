#pragma once

// A small book for the reader tests: a private application folder with the files a test puts
// there, the book window's tables, menus and properties the readers fill, and the messages shown.

#include "app/MenuTree.h"
#include "app/ModGlobal.h"
#include "book/BookDescription.h"
#include "framework/Menu.h"
#include "framework/StandardFolders.h"
#include "framework/controls/CellTable.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace booktest {

class BookFixture : public ::testing::Test {
public:
    void SetUp() override {
        scratch.emplace("book");
        appFolder = scratch->path();
        fw::setApplicationFolder(appFolder.string());
        ModGlobal::resetToDefaults();
        ModGlobal::TPFFilePath.reset();
        ModGlobal::fMaster = fw::applicationFolder();
        buildMenuBar();
        const auto preferences = fw::SpecialFolder::Preferences();
        if (preferences)
            std::filesystem::remove(preferences->absolutePath() + "/Book.conf");
    }

    void TearDown() override {
        fw::FolderItem::setAccessProbeForTests({});
        fw::setApplicationFolder("");
        fw::resetMenuBar();
        ModGlobal::fMaster.reset();
        scratch.reset();
    }

    // The program's menu bar as it is built at start-up.
    static void buildMenuBar() {
        fw::resetMenuBar();
        for (const auto& menuSpec : app::menuTree()) {
            fw::MenuItem* menu = fw::menuBar().Append(menuSpec.name, menuSpec.caption);
            for (const auto& itemSpec : menuSpec.items)
                menu->Append(itemSpec.name, itemSpec.caption, itemSpec.index);
        }
    }

    // The window's tables and properties as a new window has them (the menu bar keeps its state).
    void resetWindowState() {
        lbTitles.DeleteAllRows();
        lbDat.DeleteAllRows();
        lbVidInfo.DeleteAllRows();
        curPagename.clear();
        LastPage = FMPages = Chap1_Offset = LastContentPage = OrientationPageStart = 0;
        DeductCoverFromLastPage = 0;
        ShowTestButton = false;
        ScorenetDataFolder.clear();
        ScorenetSubmitFolder.clear();
        messages.clear();
        windowTitle.clear();
        backColor = 0xFFFFFF;
    }

    // Writing to the folder at that path is refused from now on (the test's tear-down lifts it).
    static void refuseWriting(const std::string& folder) {
        fw::FolderItem::setAccessProbeForTests(
            [folder](const std::string& path, bool write) -> std::optional<bool> {
                if (write && path == folder)
                    return false;
                return std::nullopt;
            });
    }

    std::string put(const std::string& name, const std::string& bytes) {
        return scratch->put(name, bytes);
    }

    bool exists(const std::string& name) const {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::symlink_status(appFolder / name, error));
    }

    // A plain book "Book" with the given description text.
    bool openPlainBook(const std::string& description) {
        put("titles.dat", "Book\n");
        put("Book.dat", description);
        return startUp();
    }

    bool startUp() { return book::ReadBookAtStartUp(pages); }
    bool readAgain() { return book::LoadDAT(pages); }

    fw::MenuItem& item(const std::string& name, int index = -1) {
        fw::MenuItem* found = fw::menuBar().find(name, index);
        EXPECT_NE(found, nullptr) << name << " " << index;
        static fw::MenuItem none("none", "");
        return found ? *found : none;
    }

    std::optional<ScratchFolder> scratch; // a fresh one at every SetUp
    std::filesystem::path appFolder;
    fw::CellTable lbTitles{1}, lbDat{17}, lbVidInfo{2};
    book::TableCellsOf<fw::CellTable> titlesCells{lbTitles}, datCells{lbDat},
        vidInfoCells{lbVidInfo};
    std::string curPagename;
    std::int32_t LastPage = 0, FMPages = 0, Chap1_Offset = 0, LastContentPage = 0,
                 OrientationPageStart = 0, DeductCoverFromLastPage = 0;
    bool ShowTestButton = false;
    std::string ScorenetDataFolder, ScorenetSubmitFolder;
    std::vector<std::string> messages; // "title: text"
    std::string windowTitle;
    std::uint32_t backColor = 0xFFFFFF;
    int fontSizeCalls = 0;

    book::BookWindowView pages{titlesCells,
                               datCells,
                               vidInfoCells,
                               curPagename,
                               LastPage,
                               FMPages,
                               Chap1_Offset,
                               LastContentPage,
                               OrientationPageStart,
                               DeductCoverFromLastPage,
                               ShowTestButton,
                               ScorenetDataFolder,
                               ScorenetSubmitFolder,
                               [this](std::uint32_t rgb) { backColor = rgb; },
                               [this](const std::string& title) { windowTitle = title; },
                               [this] { ++fontSizeCalls; },
                               [this](const std::string& text, const std::string& title) {
                                   messages.push_back(title + ": " + text);
                               }};
};

} // namespace booktest
