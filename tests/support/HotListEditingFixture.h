#pragma once

// Working on a page's hot links in the hot-link list, over a fixture that gives a book folder
// (`Base`, a pagetest::PageFixture or one derived from it) in authoring mode: the list's rows, the
// page files in the book folder, a row's selection, driven edits, and a book folder that refuses
// writes. The fixture that derives from it lists a page (`list`).

#include "app/ModGlobal.h"
#include "authoring/HotList.h"
#include "framework/controls/ListBox.h"
#include "framework/driver/TestDriver.h"
#include "framework/files/FolderItem.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hotlisttest {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// The hot-link lines of records `from` to `to`, of one type, each leading to its own page.
inline std::string numbered(int from, int to, const std::string& type = "HOT") {
    std::string text;
    for (int i = from; i <= to; ++i)
        text += type + "|" + std::to_string(i) + "|1|20|20|" + std::to_string(i) + ".pag|\r\n";
    return text;
}

template <class Base> class HotListEditingFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        ModGlobal::AuthModeFlag = true;
    }
    fw::ListBox& hot() { return *list->lbHot(); }
    Rows rows(int columns = 8) {
        Rows all;
        for (int r = 0; r < hot().ListCount(); ++r) {
            Row cells;
            for (int c = 0; c < columns; ++c)
                cells.push_back(hot().Cell(r, c));
            all.push_back(cells);
        }
        return all;
    }
    std::string stored(int page) const {
        return readFileBytes(this->appFolder / "Book" / ("page" + std::to_string(page) + ".dat"));
    }
    bool hasFile(int page) const {
        return std::filesystem::exists(this->appFolder / "Book" /
                                       ("page" + std::to_string(page) + ".dat"));
    }
    void select(int row) { list->lbHot_CellClick(row, 0); }
    static void drive(const std::string& script) {
        const fw::TestDriver::Result result = fw::TestDriver::runScript(script, 20000);
        EXPECT_TRUE(result.ok) << result.text << ": " << result.error;
    }
    void refuseWritingTheBookFolder() {
        const std::string book = (this->appFolder / "Book").string();
        fw::FolderItem::setAccessProbeForTests([book](const std::string& path, bool write) {
            return write && path == book ? std::optional<bool>(false) : std::nullopt;
        });
    }

    authoring::HotList* list = nullptr;
};

} // namespace hotlisttest
