// The author's road through the project options on a copy of the sample project: authoring on
// shows the chapter table with chapters 1 to 3; chapter 4 is ticked, given its first page and
// title, and the table left, which writes the project file and puts the chapter in the Contents
// menu at once; authoring off, quit. The next start shows the chapter and opens its page, and the
// deciphered project file holds the new chapter line after the marker and every other line as it
// was. Switching authoring on writes nothing and selects no row; the front-matter field takes
// only a count; the chapter table shows its last row.
#include "DumpText.h"
#include "SampleBookRun.h"

#include "book/EncipheredDescription.h"
#include "framework/plugins/PasswordCipher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace roaddump;

class ProjectRoad : public SampleBookRun {
protected:
    std::filesystem::path sample() const override { return kSampleProject; }
    // The project file's plain text as it is now.
    std::string projectText() const {
        return fw::DecryptEnvelope(readFileBytes(root / "book" / "Weather.tpf"),
                                   book::projectPassword("Weather.tpf"))
            .data;
    }
};

// The menu item of the Contents menu with that index, as the dump shows it.
std::string chapterItem(const std::string& dump, int index) {
    const std::string key = "\"index\": " + std::to_string(index) + ",";
    for (std::size_t at = dump.find("\"name\": \"mnuChap\""); at != std::string::npos;
         at = dump.find("\"name\": \"mnuChap\"", at + 1)) {
        const std::size_t open = dump.rfind('{', at);
        const std::string item = compact(dump.substr(open, dump.find('}', at) - open + 1));
        if (item.find(key) != std::string::npos)
            return item;
    }
    return {};
}

} // namespace

TEST_F(ProjectRoad, AChapterTickedInTheTableIsWrittenShownAndOpenedAtTheNextStart) {
    const std::string before = projectText();
    ASSERT_NE(before.find("LastKeyTermChapter|0\r\n"), std::string::npos);
    ASSERT_EQ(before.find("Chap4|"), std::string::npos);

    // A click into the front-matter field makes the list the window the author works in; a
    // click into the default page leaves the table.
    const std::string script =
        bookOpenSteps() + "click Pages.btnProcess\nwaitfor HotList.lbChapters\n" +
        pageShownSteps(1) + "click HotList.efFMPages\nwaitfocus HotList.efFMPages\n" +
        dumpStep("on") +
        "tick HotList.lbChapters 3 1 on\n"
        "cell HotList.lbChapters 3 2\nedit HotList.lbChapters 3 2 \"21\"\n"
        "cell HotList.lbChapters 3 3\nedit HotList.lbChapters 3 3 \"Further Reading\"\n"
        "click HotList.efDefaultPage\nwaitfocus HotList.efDefaultPage\n" +
        dumpStep("left") + "click Pages.btnProcess\nwaitgone HotList\n" + pageShownSteps(1) +
        dumpStep("off") + "quit\n";
    const ProgramOutcome run = this->run("project.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // Authoring on: the list is a project's, chapters 1 to 3 ticked, the options as written.
    const std::string on = dump("on");
    EXPECT_EQ(windowHeight(on, "HotList"), 600);
    const std::string table = compact(controlIn(on, "lbChapters"));
    EXPECT_NE(table.find(R"("checks": [[null,true,null,null],[null,true,null,null],)"
                         R"([null,true,null,null],[null,false,null,null],)"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find(R"(["3","","14","Chapter 3  Weather Systems and Climate"])"),
              std::string::npos);
    EXPECT_EQ(numberAfter(on, "HotList.FMPages"), 6);
    EXPECT_EQ(numberAfter(on, "HotList.LastPage"), 28);
    EXPECT_NE(on.find("\"HotList.BailOutFlag\": false"), std::string::npos);

    // The table left: the chapter is in the Contents menu at once.
    const std::string left = dump("left");
    EXPECT_NE(compact(controlIn(left, "lbChapters")).find(R"(["4","","21","Further Reading"])"),
              std::string::npos);
    const std::string chapter = chapterItem(left, 4);
    EXPECT_NE(chapter.find("\"caption\": \"Further Reading\""), std::string::npos) << chapter;
    EXPECT_NE(chapter.find("\"tag\": \"21\""), std::string::npos) << chapter;
    EXPECT_NE(chapter.find("\"visible\": true"), std::string::npos) << chapter;
    EXPECT_TRUE(emptyList(dump("off"), "messages"));

    // The file: the chapter line after the marker, every other line as it was.
    std::string expected = before;
    expected.insert(expected.find("LastKeyTermChapter|0\r\n") + 22, "Chap4|Further Reading|21\r\n");
    EXPECT_EQ(projectText(), expected);

    // The next start: the menu has the chapter, and it opens printed page 21 (internal 27).
    const ProgramOutcome again =
        this->run("read.script", bookOpenSteps() + dumpStep("again") + "menu mnuChap(4)\n" +
                                     pageShownSteps(27) + dumpStep("opened") + "quit\n");
    ASSERT_FALSE(again.timedOut) << again.errors;
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_NE(chapterItem(dump("again"), 4).find("\"caption\": \"Further Reading\""),
              std::string::npos);
    EXPECT_EQ(numberAfter(dump("opened"), "Pages.CurPage"), 27);
    EXPECT_EQ(projectText(), expected);
}

// The options as the project file holds them (front matter 6, last page 28: 27 shown, the cover
// left out), the row buttons waiting for a row, and the project file as it was: after the switch
// and 2 s of the refresh timer, and after a row click.
TEST_F(ProjectRoad, SwitchingOnWritesNothingAndSelectsNothing) {
    const std::string before = readFileBytes(root / "book" / "Weather.tpf");
    // The program then idles until it is stopped: the long pause is the point.
    const std::string script =
        bookOpenSteps() + "type Pages.efPage \"3\\r\"\n" + pageShownSteps(9) +
        "click Pages.btnProcess\nwaitfor HotList.lbHot 10000\n" + pageShownSteps(9) +
        "wait 2000\n" + dumpStep("on") + "cell HotList.lbHot 1 1\nwait 600\n" +
        dumpStep("clicked") + "wait 60000\n";
    BackgroundProgram program(command("switch.script", script), environment());
    ASSERT_EQ(program.startError(), "");
    const std::filesystem::path clicked = root / "clicked.json";
    for (int waited = 0; !std::filesystem::exists(clicked) && program.running() && waited < 60000;
         waited += 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(std::filesystem::exists(clicked));
    const std::string after = readFileBytes(root / "book" / "Weather.tpf");
    program.stop(std::chrono::seconds(10));
    EXPECT_TRUE(after == before) << "the project file was written";

    const std::string on = dump("on");
    EXPECT_EQ(valueAfter(controlIn(on, "efFMPages"), "text"), "\"6\"");
    EXPECT_EQ(valueAfter(controlIn(on, "efLastPage"), "text"), "\"28\"");
    EXPECT_EQ(valueAfter(controlIn(on, "efLastPageDup"), "text"), "\"27\"");
    EXPECT_EQ(numberAfter(on, "HotList.curHotRow"), 0);
    for (const char* button : {"pbDeleteRow", "pbMoveUp", "pbMoveDown", "bbRedraw"}) {
        EXPECT_EQ(valueAfter(controlIn(on, button), "enabled"), "false") << button;
        EXPECT_EQ(valueAfter(controlIn(dump("clicked"), button), "enabled"), "true") << button;
    }
    EXPECT_EQ(numberAfter(dump("clicked"), "HotList.curHotRow"), 2);
    EXPECT_TRUE(emptyList(dump("clicked"), "messages"));
}

// Letters never enter the front-matter field; a field emptied and left shows the count in force
// again, which the file keeps, and the last page stays. The chapter table's last row is shown.
TEST_F(ProjectRoad, TheFrontMatterTakesOnlyACountAndTheTableShowsEveryChapter) {
    const std::string before = projectText();
    const std::string script =
        bookOpenSteps() + "click Pages.btnProcess\nwaitfor HotList.lbChapters\n" +
        pageShownSteps(1) + "click HotList.efFMPages\nwaitfocus HotList.efFMPages\n" +
        "type HotList.efFMPages \"abc\"\n" + dumpStep("letters") +
        "type HotList.efFMPages \"\\x08abc\"\n" + dumpStep("emptied") +
        "click HotList.efDefaultPage\nwaitfocus HotList.efDefaultPage\n" + dumpStep("left") +
        "cell HotList.lbChapters 21 0\n" + dumpStep("last") +
        "click Pages.btnProcess\nwaitgone HotList\nquit\n";
    const ProgramOutcome run = this->run("front.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    EXPECT_EQ(valueAfter(controlIn(dump("letters"), "efFMPages"), "text"), "\"6\"");
    EXPECT_EQ(valueAfter(controlIn(dump("emptied"), "efFMPages"), "text"), "\"\"");
    const std::string left = dump("left");
    EXPECT_EQ(valueAfter(controlIn(left, "efFMPages"), "text"), "\"6\"");
    EXPECT_EQ(numberAfter(left, "HotList.FMPages"), 6);
    EXPECT_EQ(numberAfter(left, "Pages.FMPages"), 6);
    EXPECT_EQ(valueAfter(controlIn(left, "efLastPageDup"), "text"), "\"27\"");
    // The table ends inside the window: its last chapter was clicked and selected.
    EXPECT_EQ(numberAfter(controlIn(dump("last"), "lbChapters"), "value"), 21);
    EXPECT_EQ(windowHeight(left, "HotList"), 600);
    EXPECT_EQ(projectText(), before);
}
