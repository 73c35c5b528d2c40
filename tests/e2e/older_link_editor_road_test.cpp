// The older link editor on the author's road through the real program. On a copy of the sample
// project with authoring on at page 11 and "Older link editor" ticked: a definition pop-up picked
// from the glossary and confirmed with Return, a VizazUdavi B check button with its result title;
// the next page stores both, and the next start shows them. On a copy of the sample book (read
// from its description, its hot links in page files): a Shift-drawn area names the sample's
// video and becomes its box file.
#include "DumpText.h"
#include "SampleBookRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace roaddump;

// A rectangle dragged on the page (with Shift held for an in-place area), and the older link
// editor it opens.
std::string drawSteps(int left, int top, int right, int bottom, bool shift = false) {
    const std::string from = std::to_string(left) + " " + std::to_string(top);
    const std::string to = std::to_string(right) + " " + std::to_string(bottom);
    const std::string held = shift ? " shift" : "";
    return "down Pages.Page " + from + held + "\nmove Pages.Page " + to + held +
           "\nup Pages.Page " + to + held + "\nwaitfor GetLink 10000\n";
}

constexpr const char* kTickOlderEditor =
    "waitfor HotList.cbOlderLinkEditor 10000\nclick HotList.cbOlderLinkEditor\n"
    "waitstate ModGlobal.UseOlderLinkEditor \"true\"\n";

class OlderLinkEditorRoad : public SampleBookRun {
protected:
    fs::path sample() const override { return kSampleProject; }
    fs::path weather() const { return root / "book" / "Weather"; }

    // Page 11 (printed 5) shown.
    static std::string toPage11() {
        return bookOpenSteps() + "type Pages.efPage \"5\\r\"\n" + pageShownSteps(11);
    }
};

// The sample book as its author works on it before it ships: read from its description, its
// hot links in the pages' own files (the bulk hot-link file, which keeps authoring off in the
// shipped book, left out of the copy).
class OlderLinkEditorBookRoad : public SampleBookRun {
protected:
    void SetUp() override {
        SampleBookRun::SetUp();
        if (!HasFatalFailure()) {
            ASSERT_TRUE(fs::remove(root / "book" / "Weather" / "Weather.dtx"));
        }
    }
};

} // namespace

TEST_F(OlderLinkEditorRoad, ADefinitionAndACheckButtonLandInThePage) {
    const std::string before =
        fs::exists(weather() / "page11.dat") ? readFileBytes(weather() / "page11.dat") : "";
    const std::string script =
        toPage11() + "click Pages.btnProcess\n" + kTickOlderEditor +
        // A definition pop-up, the glossary's term picked and confirmed with Return.
        drawSteps(100, 300, 250, 340) + dumpStep("definition") +
        "type GetLink.cbxSelect \"Humidity\\r\"\nwaitgone GetLink\n" +
        // A check button of question B, its result title as the type offers it.
        drawSteps(100, 400, 250, 440) + "click GetLink.rbLinkType(16)\n" +
        "waittext GetLink.efLink \"VizazUdavi B\"\n" + "click GetLink.pbOK\nwaitgone GetLink\n" +
        dumpStep("drawn") + "click Pages.btnNext\n" + pageShownSteps(12) + dumpStep("next") +
        "click Pages.btnProcess\nquit\n";
    const ProgramOutcome run = this->run("older.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // The editor opened with "DEF Popup" and the glossary in its list over the text field.
    const std::string definition = dump("definition");
    EXPECT_NE(definition.find("\"title\": \"GetLink\""), std::string::npos);
    EXPECT_EQ(valueAfter(definition, "ModGlobal.LinkFileExtension"), "\".def\"");
    const std::string list = compact(controlIn(definition, "cbxSelect"));
    EXPECT_NE(list.find("\"Humidity\""), std::string::npos) << list;
    const Shown shown = shownOf(controlIn(definition, "cbxSelect"));
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.top, 236);

    const std::string rows = compact(controlIn(dump("drawn"), "lbHot"));
    EXPECT_NE(rows.find(R"("HOT","100","300","150","40","Humidity.def")"), std::string::npos)
        << rows;
    EXPECT_NE(rows.find(R"("CHKB","100","400","150","40","VizazUdavi B")"), std::string::npos)
        << rows;

    // The next page stored them.
    EXPECT_EQ(numberAfter(dump("next"), "Pages.CurPage"), 12);
    EXPECT_EQ(readFileBytes(weather() / "page11.dat"),
              before + "HOT|100|300|150|40|Humidity.def|\r\nCHKB|100|400|150|40|VizazUdavi B|\r\n");

    // The next start shows page 11's definition hot spot and check button B.
    const ProgramOutcome again = this->run("read.script", toPage11() + dumpStep("read") + "quit\n");
    ASSERT_FALSE(again.timedOut) << again.errors;
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    const std::string read = dump("read");
    EXPECT_EQ(numberAfter(read, "Pages.CurPage"), 11);
    const std::string records = compact(controlIn(read, "lbDat"));
    for (const char* link : {"Humidity.def", "VizazUdavi B"})
        EXPECT_NE(records.find(std::string("\"") + link + "\""), std::string::npos)
            << link << " in " << records;
}

TEST_F(OlderLinkEditorBookRoad, AShiftDrawnAreaBecomesTheVideosBoxFile) {
    const fs::path weather = root / "book" / "Weather";
    ASSERT_TRUE(fs::exists(weather / "clouds-timelapse.avi"));
    ASSERT_FALSE(fs::exists(weather / "clouds-timelapse.ipv"));
    const std::string script =
        bookOpenSteps() + "type Pages.efPage \"4\\r\"\n" + pageShownSteps(10) +
        "click Pages.btnGoToPageText\n" + std::string(kTickOlderEditor) +
        drawSteps(100, 300, 300, 450, true) + dumpStep("area") +
        "type GetLink.cbxSelect \"clouds-timelapse.avi\\r\"\nwaitgone GetLink\n" +
        dumpStep("after") + "click Pages.btnGoToPageText\nquit\n";
    const ProgramOutcome run = this->run("area.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // In-place mode: the kinds' panel, the video list with the sample's video, no type code.
    const std::string area = dump("area");
    EXPECT_NE(area.find("\"ModGlobal.InPlaceString\": \"INPLACE|100|300|200|150|\""),
              std::string::npos);
    EXPECT_TRUE(shownOf(controlIn(area, "cnInPlace")).visible);
    EXPECT_FALSE(shownOf(controlIn(area, "cnLinkTypes")).visible);
    EXPECT_NE(compact(controlIn(area, "cbxSelect")).find("\"clouds-timelapse.avi\""),
              std::string::npos);
    EXPECT_EQ(valueAfter(area, "ModGlobal.LinkFileExtension"), "\"\"");

    EXPECT_EQ(readFileBytes(weather / "clouds-timelapse.ipv"),
              "IPV|100|300|200|150|clouds-timelapse.avi|");
}
