// The hot-link list beside a book that keeps its hot links in page files and was not opened from
// a project file, through the real program: on a copy of the sample book without its bulk
// hot-link file and with the project's page files, authoring is switched on by the page label
// on a page with records. Every control the list shows lies inside its window (the project
// options, which such a book has none of, are not shown), every text shows whole, and the author
// ticks "Older link editor" and chooses the in-place sizing by hand.
#include "TextFitRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace roaddump;

class HotListBookRoad : public TextFitRun {
protected:
    void SetUp() override {
        TextFitRun::SetUp();
        if (HasFatalFailure())
            return;
        // The book as its author works on it: no bulk hot-link file, the pages' own files.
        const fs::path weather = root / "book" / "Weather";
        ASSERT_TRUE(fs::remove(weather / "Weather.dtx"));
        int pageFiles = 0;
        for (const auto& entry : fs::directory_iterator(kSampleProject / "Weather")) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("page") && name.ends_with(".dat")) {
                fs::copy_file(entry.path(), weather / name, fs::copy_options::overwrite_existing);
                ++pageFiles;
            }
        }
        ASSERT_GT(pageFiles, 0) << "the sample project has no page files";
    }
};

} // namespace

TEST_F(HotListBookRoad, EveryShownControlLiesInsideTheListAndItsOptionsCanBeWorked) {
    // Printed page 3 (internal 9) holds four hot links.
    script = bookOpenSteps() + "type Pages.efPage \"3\\r\"\n" + pageShownSteps(9) +
             "click Pages.btnGoToPageText\nwaitfor HotList.lbHot 10000\n" + pageShownSteps(9);
    dumpFor("listed", {"HotList"});
    script += "click HotList.cbOlderLinkEditor\nwaitstate ModGlobal.UseOlderLinkEditor \"true\"\n"
              "click HotList.rbIPSizing(1)\nwaitstate ModGlobal.IPSizingMode \"1\"\n";
    dumpFor("worked", {"HotList"});
    script += "click Pages.btnGoToPageText\nwaitgone HotList\n";
    runAndCheck("book-list.script");

    const std::string listed = dump("listed");
    EXPECT_EQ(state(listed, "ModGlobal.UseTPFConfig"), "false");
    EXPECT_NE(compact(controlIn(listed, "lbHot")).find(R"(["4","HOT",)"), std::string::npos);
    const std::optional<int> height = windowNumber(listed, "HotList", "height");
    const std::optional<int> width = windowNumber(listed, "HotList", "width");
    ASSERT_TRUE(height && width);
    EXPECT_EQ(*height, 375);
    int shown = 0;
    for (const std::string& control : controlsOf(listed, "HotList")) {
        if (control.find("\"shown\": true") == std::string::npos)
            continue;
        ++shown;
        const Shown place = shownOf(control);
        const std::string name =
            valueAfter(control, "name") + "(" + valueAfter(control, "index") + ")";
        EXPECT_LE(place.top + place.height, *height) << name << " ends below the window";
        EXPECT_LE(place.left + place.width, *width) << name << " ends right of the window";
    }
    EXPECT_GT(shown, 10);
    for (const char* name : {"GroupBox2", "lbChapters", "pbRevert"})
        EXPECT_NE(controlIn(listed, name).find("\"shown\": false"), std::string::npos) << name;
    for (const char* name : {"GroupBox1", "cbOlderLinkEditor"})
        EXPECT_NE(controlIn(listed, name).find("\"shown\": true"), std::string::npos) << name;

    const std::string worked = dump("worked");
    EXPECT_EQ(state(worked, "ModGlobal.UseOlderLinkEditor"), "true");
    EXPECT_EQ(state(worked, "ModGlobal.IPSizingMode"), "1");
}
