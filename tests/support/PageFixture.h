#pragma once

// A book for the page-display tests: an application folder with the book folder "Book", the
// global module reset, the per-user folders emptied of the files these tests write, and the
// recording message boxes.

#include "app/ModGlobal.h"
#include "book/TableCells.h"
#include "framework/controls/CellTable.h"
#include "framework/core/Application.h"
#include "framework/files/StandardFolders.h"
#include "framework/graphics/Picture.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pagetest {

// Closes every window, as the program's end does, and forgets the menu bar and a requested quit.
inline void closeEveryWindow() {
    for (fw::Window* w : fw::Window::openWindows())
        w->closeWithoutAsking(true);
    fw::Window::destroyAll();
    fw::resetMenuBar();
    fw::app().resetQuitState();
}

// A table of cells in memory, as the list boxes hold their rows.
struct CellsHolder {
    explicit CellsHolder(int columns) : cells(columns) {}
    fw::CellTable cells;
};
struct MemoryTable : CellsHolder, book::TableCellsOf<fw::CellTable> {
    explicit MemoryTable(int columns)
        : CellsHolder(columns), book::TableCellsOf<fw::CellTable>(cells) {}
};

class PageFixture : public ::testing::Test {
public:
    void SetUp() override {
        scratch.emplace("pages");
        appFolder = scratch->path();
        std::filesystem::create_directories(appFolder / "Book");
        ModGlobal::resetToDefaults();
        ModGlobal::fMaster = fw::FolderItem::fromAbsolutePath(appFolder.string());
        ModGlobal::TitleFolder = "Book";
        ModGlobal::PageLoc = "Local";
        ModGlobal::PageFileExtension = "pag";
        ModGlobal::TitleID = "BIO101";
        ModGlobal::WriteOKPreferences = true;
        ModGlobal::WriteOKDocuments = true;
        ModGlobal::WriteOKTemporary = true;
        fakes = fw::installFakeServices();
        for (const auto& folder :
             {fw::SpecialFolder::Preferences(), fw::SpecialFolder::Documents()})
            if (folder)
                for (const char* name :
                     {"BIO101-bookmark.dat", "BIO101-options.dat", "QVR-savedinstructor.dat",
                      "QVR-savedfolder.dat", "INST7.ann"})
                    std::filesystem::remove(folder->absolutePath() + "/" + name);
    }

    void TearDown() override {
        fw::FolderItem::setAccessProbeForTests({});
        ModGlobal::fMaster.reset();
        scratch.reset();
    }

    // Writes a file of the book folder (or a path below the application folder).
    std::string put(const std::string& name, const std::string& bytes,
                    const std::string& under = "Book") {
        return scratch->put((std::filesystem::path(under) / name).string(), bytes);
    }

    fw::FolderItem bookFile(const std::string& name) const {
        return *fw::FolderItem::fromAbsolutePath((appFolder / "Book" / name).string());
    }

    // A PNG picture of one colour.
    static std::string png(int width, int height, fw::Color color = fw::Color::rgb(200, 30, 30)) {
        auto picture = fw::Picture::create(width, height);
        auto g = picture->graphics();
        g.setForeColor(color);
        g.fillRect(0, 0, width, height);
        return picture->pngBytes();
    }

    // The texts of the message boxes shown, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : fakes->messageBoxes->shown)
            texts.push_back(shown.text);
        return texts;
    }

    std::optional<ScratchFolder> scratch; // a fresh one at every SetUp
    std::filesystem::path appFolder;
    std::shared_ptr<fw::FakeServices> fakes;
};

} // namespace pagetest
