// The roads through the real program on a copy of the sample book: start, turn pages with the
// Next button and the RIGHT key, type a front-matter numeral and a printed page number, choose a
// section of the Contents menu, quit; the bookmark is written and the next start opens there.
// Further roads: the program's clock on the chapter 1 review page; the question page with its
// overlays, a review page's key terms, and the page label that leaves authoring off in the book;
// the reference windows.
#include "DumpText.h"
#include "SampleBookRun.h"

#include "framework/text/Strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace roaddump;

// The section the road chooses in the Contents menu: its menu index (chapter items take 1-22,
// the sections are numbered from 23 in the description's order) and the internal page of its
// printed page 9 (six pages of front matter and orientation come first).
constexpr int kSectionIndex = 31;
constexpr const char* kSectionCaption = "2.3 How Clouds Form";
constexpr int kSectionPage = 15;

std::optional<int> curPage(const fs::path& dumpFile) {
    return numberAfter(readFileBytes(dumpFile), "Pages.CurPage");
}

// The index of the menu item with this caption (the dump writes an item's keys in order:
// caption, enabled, index, ...).
std::optional<int> menuIndexOf(const std::string& dump, const std::string& caption) {
    const std::size_t at = dump.find("\"caption\": \"" + caption + "\"");
    if (at == std::string::npos)
        return std::nullopt;
    return numberAfter(dump, "index", at);
}

class Road : public SampleBookRun {
protected:
    std::optional<fs::path> bookmarkFile() const {
        return findBelow("config", "WXC101-bookmark.dat");
    }
};

} // namespace

TEST_F(Road, PagesTurnByEveryRoadAndTheNextStartOpensAtTheBookmark) {
    const std::string script =
        bookOpenSteps() + dumpStep("1-open") + "click Pages.btnNext\n" + pageShownSteps(2) +
        dumpStep("2-next") + "key RIGHT\n" + pageShownSteps(3) + dumpStep("3-right") +
        "type Pages.efPage \"ii\\r\"\n" + pageShownSteps(2) + dumpStep("4-numeral") +
        "type Pages.efPage \"12\\r\"\n" + pageShownSteps(18) + dumpStep("5-printed") +
        "menu mnuChap(" + std::to_string(kSectionIndex) + ")\n" + pageShownSteps(kSectionPage) +
        dumpStep("6-contents") + "quit\n";
    const ProgramOutcome first = run("road.script", script);
    ASSERT_FALSE(first.timedOut) << first.errors;
    EXPECT_EQ(first.exitCode, 0) << first.errors;

    const std::string opened = readFileBytes(root / "1-open.json");
    ASSERT_FALSE(opened.empty()) << "no dump after the start";
    EXPECT_EQ(menuIndexOf(opened, kSectionCaption), kSectionIndex);

    const struct {
        const char* dump;
        int page;
    } steps[] = {
        {"1-open", 1},     // the opening page, "i"
        {"2-next", 2},     // the Next button
        {"3-right", 3},    // the RIGHT key
        {"4-numeral", 2},  // "ii" typed in the page field
        {"5-printed", 18}, // printed page 12
        {"6-contents", kSectionPage},
    };
    for (const auto& step : steps)
        EXPECT_EQ(curPage(root / (std::string(step.dump) + ".json")), step.page) << step.dump;
    EXPECT_TRUE(emptyList(readFileBytes(root / "6-contents.json"), "messages"))
        << "a message box was shown on the road";

    const std::optional<fs::path> bookmark = bookmarkFile();
    ASSERT_TRUE(bookmark) << "no bookmark file under " << (root / "config");
    EXPECT_EQ(numberIn(readFileBytes(*bookmark)), kSectionPage);

    const ProgramOutcome second =
        run("again.script", bookOpenSteps() + dumpStep("7-again") + "quit\n");
    ASSERT_FALSE(second.timedOut) << second.errors;
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(curPage(root / "7-again.json"), kSectionPage);
}

// Pages read ahead look exactly like pages read on the turn: the window after Next, after Next
// again and after Previous is the same picture, byte for byte, with reading ahead switched off.
TEST_F(Road, PagesReadAheadLookTheSameAsPagesReadOnTheTurn) {
    const auto shot = [&](const std::string& name) {
        return "screenshot Pages \"" + (root / (name + ".png")).string() + "\"\n";
    };
    const auto script = [&](const std::string& prefix) {
        // Each page shown, and the pages around it read ahead, before the window is taken.
        const std::string ahead = "waitstate Pages.ReadingAhead false\n";
        return bookOpenSteps() + ahead + "click Pages.btnNext\n" + pageShownSteps(2) + ahead +
               shot(prefix + "-next") + "click Pages.btnNext\n" + pageShownSteps(3) + ahead +
               shot(prefix + "-next2") + "click Pages.btnPrev\n" + pageShownSteps(2) + ahead +
               shot(prefix + "-prev") + "quit\n";
    };
    const ProgramOutcome ahead = run("ahead.script", script("ahead"));
    ASSERT_FALSE(ahead.timedOut) << ahead.errors;
    EXPECT_EQ(ahead.exitCode, 0) << ahead.errors;
    fs::remove_all(root / "config"); // the second run opens at the opening page again
    fs::create_directories(root / "config");
    const ProgramOutcome onTurn =
        run("on-turn.script", script("on-turn"), {{"TESSEL_PAGE_CACHE_MB", "0"}});
    ASSERT_FALSE(onTurn.timedOut) << onTurn.errors;
    EXPECT_EQ(onTurn.exitCode, 0) << onTurn.errors;
    EXPECT_NE(readFileBytes(root / "ahead-next.png"), readFileBytes(root / "ahead-next2.png"))
        << "the second Next showed the same window";
    for (const char* step : {"next", "next2", "prev"}) {
        const std::string readAhead = readFileBytes(root / ("ahead-" + std::string(step) + ".png"));
        ASSERT_FALSE(readAhead.empty()) << step;
        EXPECT_TRUE(readAhead == readFileBytes(root / ("on-turn-" + std::string(step) + ".png")))
            << "the window differs after " << step;
    }
}

TEST_F(Road, TheClockIsSetAndMovedOnTheReviewPage) {
    const std::string script = bookOpenSteps() + "type Pages.efPage \"6\\r\"\n" +
                               pageShownSteps(12) + "clock \"2009-03-04 10:15:30\"\nclock +1800\n" +
                               dumpStep("1-review") + "quit\n";
    const ProgramOutcome run = this->run("clock.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::string dump = readFileBytes(root / "1-review.json");
    EXPECT_EQ(numberAfter(dump, "Pages.CurPage"), 12); // printed page 6
    EXPECT_NE(dump.find("\"time\": \"2009-03-04 10:45:30\""), std::string::npos)
        << "the dump does not show the clock moved on from the date set";
    // The book's glossary list, with the cells past its one visible column.
    EXPECT_NE(dump.find("\"Adiabatic cooling\",\n"), std::string::npos);
    EXPECT_NE(dump.find("\"The cooling of rising air as it expands"), std::string::npos);

    // The working list of hot-link rows lies outside the window: no cell of it can be clicked.
    const ProgramOutcome parked =
        this->run("parked.script", "waitfor Pages 30000\ncell Pages.lbDat 0 0\nquit\n");
    ASSERT_FALSE(parked.timedOut) << parked.errors;
    EXPECT_EQ(parked.exitCode, 2);
    EXPECT_NE(parked.errors.find("line 2: cell Pages.lbDat 0 0: cell not shown"), std::string::npos)
        << parked.errors;
}

namespace {

// The text of `"key": "..."` from `from` on (no escapes expected), or nothing.
std::optional<std::string> textAfter(const std::string& dump, const std::string& key,
                                     std::size_t from = 0) {
    const std::string marker = "\"" + key + "\": \"";
    const std::size_t at = dump.find(marker, from);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = at + marker.size();
    return dump.substr(start, dump.find('"', start) - start);
}

// `"key": true` comes first after `from` (a control's keys are written in name order, so its
// "visible" follows its "name").
bool trueAfter(const std::string& dump, const std::string& key, std::size_t from) {
    const std::size_t at = dump.find("\"" + key + "\": ", from);
    return at != std::string::npos && dump.compare(at + key.size() + 4, 4, "true") == 0;
}

std::size_t controlAt(const std::string& dump, const std::string& name) {
    return dump.find("\"name\": \"" + name + "\"");
}

} // namespace

// The reference windows on the same road, after two page references that name no page: the
// glossary's look-up, web search and page link (and Jump Back from it), a search whose row turns
// the page, the options saved, shown again and reset, About's report, and a key term's
// definition pop-up.
TEST_F(Road, TheReferenceWindowsWorkOnTheBook) {
    const std::string script =
        bookOpenSteps() +
        // References that name no page, each refused with the field emptied (also a pasted
        // "+3", which no key filter sees); then "+3" typed, whose "+" the field does not take.
        "type Pages.efPage \"abc\\r\"\nwaittext Pages.efPage \"\"\n" + dumpStep("t1-abc") +
        "type Pages.efPage \"-3\\r\"\nwaittext Pages.efPage \"\"\n" + dumpStep("t2-minus") +
        "paste Pages.efPage \"+3\"\nwaittext Pages.efPage \"+3\"\n" +
        "type Pages.efPage \"\\r\"\nwaittext Pages.efPage \"\"\n" + dumpStep("t3-pasted") +
        "type Pages.efPage \"+3\\r\"\n" + pageShownSteps(9) + dumpStep("t4-typed") +
        "click Pages.btnGlossary\nwaitfor Glossary.efTerm 5000\n"
        "type Glossary.efTerm \"highs\"\nclick Glossary.stGlossarySearch\n" +
        dumpStep("g1-web") + "type Glossary.efTerm \"\\x08\\x08\\x08\\x08\\x08hum\"\n" +
        dumpStep("g2-hum") + "click Glossary.stPageRef\nwaitgone Glossary\n" + pageShownSteps(14) +
        dumpStep("g3-page") + "click Pages.btnGoBack\n" + pageShownSteps(9) + dumpStep("g4-back") +
        "type Pages.efPage \"8\\r\"\n" + pageShownSteps(14) +
        "click Pages.tfSearch\ntype Pages.tfSearch \"front\\r\"\nwaitfor Search.lbPages 5000\n"
        "click Search.lbPages 100 40\n" +
        dumpStep("s1-row") + "click Search.pbContinue\nwaitgone Search\n" +
        // The row's page, 15 or 16, is turned to from page 14.
        "waitstate Pages.JumpBackPage 14\n" + pageLoadEndedSteps() + dumpStep("s2-page") +
        "menu mnuHelp(3)\nwaitfor wOptions.cbCopyVideo 5000\n"
        "click wOptions.cbCopyVideo\nclick wOptions.cbExtVideo\nclick wOptions.pbContinue\n"
        "waitgone wOptions\n" +
        dumpStep("o1-saved") + "menu mnuHelp(3)\nwaitfor wOptions.cbCopyVideo 5000\n" +
        dumpStep("o2-again") +
        "click wOptions.pbReset\nwaitstate ModGlobal.RunVideoFromHDFlag false\n" +
        dumpStep("o3-reset") + "menu mnuHelp(6)\nwaitfor About.pbInfo 5000\nclick About.pbInfo\n" +
        dumpStep("a1-report") +
        "click About.pbContinue\nwaitgone About\n"
        "type Pages.efPage \"6\\r\"\n" +
        pageShownSteps(12) +
        "cell Pages.lstKeyTermsA(0) 0 0\n"
        "waitfor Defbox.Def 5000\n" +
        dumpStep("k1-popup") + "click Defbox.Def\nwaitgone Defbox\n" + dumpStep("k2-closed") +
        "quit\n";
    const ProgramOutcome outcome = run("reference.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    const auto dump = [&](const char* name) {
        return readFileBytes(root / (name + std::string(".json")));
    };

    // "abc", "-3" and a pasted "+3" name no page: each beeps, the page stays and the field is
    // emptied. Typed, "+3" is "3" in the field (the "+" key is not taken): printed page 3, no beep.
    int beeps = 0;
    for (const char* refused : {"t1-abc", "t2-minus", "t3-pasted"}) {
        const std::string typed = dump(refused);
        EXPECT_EQ(numberAfter(typed, "Pages.CurPage"), 1) << refused;
        EXPECT_EQ(textAfter(typed, "text", controlAt(typed, "efPage")), "") << refused;
        EXPECT_EQ(numberAfter(typed, "beeps"), ++beeps) << refused;
    }
    const std::string typedPlus = dump("t4-typed");
    EXPECT_EQ(numberAfter(typedPlus, "Pages.CurPage"), 9);
    EXPECT_EQ(numberAfter(typedPlus, "beeps"), beeps);

    // The glossary: "highs" finds the term with an "&", whose web search goes out encoded.
    const std::string web = dump("g1-web");
    ASSERT_FALSE(web.empty()) << "no dump in the glossary";
    EXPECT_EQ(textAfter(web, "text", controlAt(web, "stTerm")), "Highs & lows");
    EXPECT_NE(web.find("\"https://www.example.org/search?q=Highs_%26_lows\""), std::string::npos);
    const std::string hum = dump("g2-hum");
    EXPECT_EQ(textAfter(hum, "text", controlAt(hum, "stTerm")), "Humidity");
    EXPECT_EQ(textAfter(hum, "text", controlAt(hum, "stPageRef")), "See page: 8");
    // Its page link turns to printed page 8; Jump Back returns to the page the reader was on.
    const std::string page = dump("g3-page");
    EXPECT_EQ(numberAfter(page, "ModGlobal.PassPage"), 8);
    EXPECT_EQ(curPage(root / "g3-page.json"), 8 + 6);
    EXPECT_EQ(controlAt(page, "efTerm"), std::string::npos) << "the glossary has closed";
    EXPECT_EQ(numberAfter(page, "Pages.JumpBackPage"), 9);
    EXPECT_TRUE(trueAfter(page, "visible", controlAt(page, "btnGoBack")));
    EXPECT_EQ(curPage(root / "g4-back.json"), 9);

    // The search: the clicked row's page, with the page before offered for the jump back.
    const std::string row = dump("s1-row");
    const std::optional<int> chosen = numberAfter(row, "ModGlobal.goPageNum");
    ASSERT_TRUE(chosen == 9 || chosen == 10) << "the row clicked is one of the first two";
    const std::string searched = dump("s2-page");
    EXPECT_EQ(curPage(root / "s2-page.json"), *chosen + 6);
    EXPECT_EQ(numberAfter(searched, "Pages.JumpBackPage"), 8 + 6);
    EXPECT_TRUE(trueAfter(searched, "visible", controlAt(searched, "btnGoBack")));

    // The options: both boxes saved as the file's lines, shown ticked again, then reset.
    const std::string again = dump("o2-again");
    std::size_t at = controlAt(again, "lbDat"); // the window's table of the file's lines
    for (const char* cell : {"RunVideoFromHD", "True", "PlayVideoExternal", "True"}) {
        at = again.find("\"" + std::string(cell) + "\"", at);
        ASSERT_NE(at, std::string::npos) << "the file's lines lack " << cell;
    }
    EXPECT_TRUE(trueAfter(again, "value", controlAt(again, "cbCopyVideo")));
    EXPECT_TRUE(trueAfter(again, "value", controlAt(again, "cbExtVideo")));
    std::optional<fs::path> conf;
    for (const auto& entry : fs::recursive_directory_iterator(root / "config"))
        if (entry.path().filename() == "Weather.conf")
            conf = entry.path();
    EXPECT_FALSE(conf) << "the reset left " << conf->string();
    EXPECT_NE(dump("o1-saved").find("\"ModGlobal.RunVideoFromHDFlag\": true"), std::string::npos);
    EXPECT_NE(dump("o3-reset").find("\"ModGlobal.RunVideoFromHDFlag\": false"), std::string::npos);

    // About's report: its seventeen lines, from the maker to the application folder's rights.
    const std::string report = dump("a1-report");
    const std::size_t maker = report.find("\"Quillantivers Corporation TesselPublish/TesselReader");
    ASSERT_NE(maker, std::string::npos);
    const std::string lines = report.substr(maker + 1, report.find('"', maker + 1) - maker - 1);
    EXPECT_NE(report.find("\"title\": \"More Info\"", report.rfind('{', maker)), std::string::npos);
    EXPECT_NE(lines.find("\\nEngine version: "), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Flash player"), std::string::npos) << lines;
    EXPECT_EQ(fw::CountFields(lines, "\\n"), 17) << lines;
    EXPECT_TRUE(lines.ends_with("Reading from  executable  folder = OK")) << lines;

    // A key term of page 12 (printed 6) shows its definition in the pop-up; a click closes it.
    const std::string popup = dump("k1-popup");
    EXPECT_EQ(numberAfter(popup, "Pages.CurPage"), 12);
    EXPECT_EQ(textAfter(popup, "Defbox.curTerm"), "Atmosphere");
    EXPECT_EQ(textAfter(popup, "text", controlAt(popup, "Term")), "Atmosphere");
    const std::string atmosphere =
        "The envelope of gases that surrounds the Earth and is held in place by gravity.";
    EXPECT_EQ(textAfter(popup, "Defbox.curDef"), atmosphere);
    EXPECT_EQ(textAfter(popup, "text", controlAt(popup, "Def")), atmosphere);
    const std::string closed = dump("k2-closed");
    EXPECT_EQ(closed.find("\"class\": \"Defbox\""), std::string::npos) << "the pop-up is open";
}

TEST_F(Road, TheQuestionPageShowsItsOverlaysAndItsReaderCannotSwitchAuthoringOn) {
    const std::string script =
        bookOpenSteps() + "type Pages.efPage \"21\\r\"\n" + pageShownSteps(27) +
        dumpStep("q-question") + "type Pages.efPage \"6\\r\"\n" + pageShownSteps(12) +
        dumpStep("q-review") + "type Pages.efPage \"21\\r\"\n" + pageShownSteps(27) +
        // The page label, which switches authoring on in a project, does nothing in the book.
        "click Pages.btnGoToPageText\n" + dumpStep("q-label") + "quit\n";
    const ProgramOutcome run = this->run("question.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // The question page: answer fields, check and save buttons and survey boxes over their
    // records' rectangles, with their answer keys and result titles, and the records in lbDat.
    const std::string question = readFileBytes(root / "q-question.json");
    ASSERT_FALSE(question.empty());
    EXPECT_EQ(numberAfter(question, "Pages.CurPage"), 27);
    const int left = numberAfter(question, "Pages.LeftOffset").value_or(0);
    const int top = numberAfter(question, "Pages.TopOffset").value_or(0);
    const struct {
        const char* name;
        int index;
        Shown place;
        const char* tag;
    } overlays[] = {
        {"txtAnswer", 0, {440 + left, 350 + top - 2, 241, 28, true}, "nitrogen~N2"},
        {"txtAnswer", 1, {440 + left, 384 + top - 2, 241, 28, true}, "troposphere~the troposphere"},
        {"txtAnswerB", 1, {440 + left, 508 + top - 2, 241, 28, true}, "precipitation^precip"},
        {"cmdCheck",
         -1,
         {440 + left, 418 + top - 1, 241, 32, true},
         "WXC101 Check Your Understanding A"},
        {"cmdCheckB",
         -1,
         {440 + left, 542 + top - 1, 241, 32, true},
         "WXC101 Check Your Understanding B"},
        {"cmdSave", -1, {440 + left, 712 + top - 1, 241, 32, true}, "WXC101 Course Survey"},
        {"txtAnswerC",
         0,
         {440 + left, 900 + top - 2, 241, 28, true},
         "front~a front~weather front"},
        {"cmdCheckC",
         -1,
         {440 + left, 934 + top - 1, 241, 32, true},
         "WXC101 Check Your Understanding C"},
        {"Issues", 0, {440 + left, 598 + top - 2, 180, 30, true}, ""},
        {"Issues", 2, {440 + left, 670 + top - 2, 180, 30, true}, ""},
    };
    for (const auto& o : overlays) {
        const std::string control = controlIn(question, o.name, o.index);
        const Shown shown = shownOf(control);
        EXPECT_EQ(shown.left, o.place.left) << o.name << o.index;
        EXPECT_EQ(shown.top, o.place.top) << o.name << o.index;
        EXPECT_EQ(shown.width, o.place.width) << o.name << o.index;
        EXPECT_EQ(shown.height, o.place.height) << o.name << o.index;
        EXPECT_TRUE(shown.visible) << o.name << o.index;
        EXPECT_TRUE(hasTag(control, o.tag)) << o.name << o.index << ": " << control;
    }
    EXPECT_FALSE(shownOf(controlIn(question, "Issues", 3)).visible);
    EXPECT_EQ(shownOf(controlIn(question, "Issues", 3)).top, -800);
    EXPECT_FALSE(shownOf(controlIn(question, "txtAnswer", 2)).visible);
    const std::string records = compact(controlIn(question, "lbDat"));
    EXPECT_NE(records.find(R"(["TXTB","440","474","240","26","dew point^dewpoint^the dew point",)"),
              std::string::npos)
        << records;
    EXPECT_NE(records.find(R"(["IPVB","60","770","320","110",)"), std::string::npos);

    // The review page shows its key-term lists.
    const std::string review = readFileBytes(root / "q-review.json");
    EXPECT_EQ(numberAfter(review, "Pages.CurPage"), 12);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(shownOf(controlIn(review, "lstKeyTermsA", i)).visible) << i;
    EXPECT_FALSE(emptyList(controlIn(review, "lstKeyTermsA", 0), "rows"));

    // The book keeps its hot links in its bulk file: the label leaves authoring off.
    const std::string label = readFileBytes(root / "q-label.json");
    EXPECT_NE(label.find("\"ModGlobal.AuthModeFlag\": false"), std::string::npos);
    EXPECT_EQ(label.find("\"class\": \"HotList\""), std::string::npos);
    EXPECT_NE(label.find("\"Pages.BulkDAT\": true"), std::string::npos);
    EXPECT_EQ(shownOf(controlIn(label, "cmdCheck")).top, 418 + top - 1) << "the page as it was";
    EXPECT_TRUE(emptyList(label, "messages")) << "a message box was shown on the road";
}
