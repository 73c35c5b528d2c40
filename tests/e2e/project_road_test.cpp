// The author's road through the project options on a copy of the sample project: authoring on
// shows the chapter table with chapters 1 to 3; chapter 4 is ticked, given its first page and
// title, and the table left, which writes the project file and puts the chapter in the Contents
// menu at once; authoring off, quit. The next start shows the chapter and opens its page, and the
// deciphered project file holds the new chapter line after the marker and every other line as it
// was.
#include "DumpText.h"
#include "SampleBookRun.h"

#include "book/EncipheredDescription.h"
#include "framework/PasswordCipher.h"

#include <gtest/gtest.h>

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

// The height of the open window of class `className` in a dump: its own "height", which
// follows its controls, just before its "modal".
std::optional<int> windowHeight(const std::string& dump, const std::string& className) {
    const std::size_t at = dump.find("\"class\": \"" + className + "\"");
    const std::size_t modal = at == std::string::npos ? at : dump.find("\"modal\": ", at);
    if (modal == std::string::npos)
        return std::nullopt;
    return numberAfter(dump, "height", dump.rfind("\"height\": ", modal));
}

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

    // Typing into the front-matter field first makes the list the window the author works in.
    const std::string script =
        bookOpenSteps() + "click Pages.btnProcess\nwaitfor HotList.lbChapters\n" +
        pageShownSteps(1) + "type HotList.efFMPages \"\"\nwaitfocus HotList.efFMPages\n" +
        dumpStep("on") +
        "tick HotList.lbChapters 3 1 on\n"
        "cell HotList.lbChapters 3 2\nedit HotList.lbChapters 3 2 \"21\"\n"
        "cell HotList.lbChapters 3 3\nedit HotList.lbChapters 3 3 \"Further Reading\"\n"
        "type HotList.efDefaultPage \"\"\nwaitfocus HotList.efDefaultPage\n" +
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
