#pragma once

// A small book for the reader tests: a private application folder with the files a test puts
// there, the book window's tables, menus and properties the readers fill, and the messages shown.

#include "app/MenuTree.h"
#include "app/ModGlobal.h"
#include "book/BookDescription.h"
#include "framework/controls/CellTable.h"
#include "framework/files/StandardFolders.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Menu.h"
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
        state = book::ReadingState{};
        pages.backColor.reset();
        pages.windowTitle.reset();
        fakes->messageBoxes->shown.clear();
    }

    // The messages shown, as "title: text".
    std::vector<std::string> messages() const {
        std::vector<std::string> shown;
        for (const auto& box : fakes->messageBoxes->shown)
            shown.push_back(box.title + ": " + box.text);
        return shown;
    }
    // The window's background colour and title as the readings left them.
    std::uint32_t backColor() const { return pages.backColor.value_or(0xFFFFFF); }
    std::string windowTitle() const { return pages.windowTitle.value_or(""); }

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
    book::ReadingState state;
    book::BookReading pages{titlesCells, datCells, vidInfoCells, state};
    std::shared_ptr<fw::FakeServices> fakes = fw::installFakeServices();
};

} // namespace booktest
